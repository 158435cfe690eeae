#pragma once
// The windows a paper opens beside its own screens: the training result
// window, the part result windows and the self-scoring windows. Both ways
// out of a paper, the countdown's "退出" in training mode and the result
// screen's "退出考试", take them away with the paper.
#include "exam/shared/screen.h"

namespace exam {

// Unloads every one of them, shown or only hidden. Unloading stores
// nothing (only a window's own "关闭" or title bar stores its points), so
// none is left on screen without its paper, and none can carry a score
// into the next one.
void unloadPaperWindows(Screen& from);

}  // namespace exam

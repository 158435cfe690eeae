#include "exam/shared/headless_platform.h"

#include "exam/shared/program.h"
#include "exam/shared/screen.h"

namespace exam {

int HeadlessPlatform::messageBox(const std::string& prompt, int flags,
                                 const std::optional<std::string>& title) {
    Answer answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    messageBoxes.push_back({prompt, flags, title, answer.button, answer.openMs});
    if (clock_ && answer.openMs > 0) clock_->advance(answer.openMs);
    return answer.button;
}

void HeadlessPlatform::shellOpen(const Screen* owner, const std::string& target, int showCommand) {
    shellCalls.push_back({owner ? owner->name() : std::string(), target, showCommand});
}

void HeadlessPlatform::setTopmost(Screen& screen) { topmostCalls.push_back(screen.name()); }

void HeadlessPlatform::popupMenu(Screen& screen, const MenuDesign& menu) {
    popups.push_back(
        {screen.name(), menu.name, menu.items.empty() ? "" : menu.items.front().caption});
}

}  // namespace exam

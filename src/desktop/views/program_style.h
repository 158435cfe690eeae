#pragma once
// The program's style: Fusion, the same on every desktop, painting every
// control with one palette for each set of colours, and sizing the
// indicators of option buttons and check boxes by the scale their window
// draws them at.
class QStyle;

namespace zk::desktop {

// A new one, for QApplication::setStyle.
QStyle* newProgramStyle();

}  // namespace zk::desktop

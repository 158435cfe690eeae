#pragma once
// A window of fixed size stays at its size, whatever maximises it.
class QWidget;

namespace zk::desktop {

// On Wayland Qt draws the title bar itself, with a maximise button on every
// window, and a compositor may maximise a window whatever size limits it
// was given; a window that then keeps its size breaks the protocol, and
// the compositor ends the program. Once kept so, a window of fixed size
// (its minimum size its maximum) that is made maximised or full-screen
// lets go of its limits at once, before the compositor's size arrives,
// takes that size, and goes back to its own, where its limits return once
// the compositor has let it go.
// Call once the window has its native window.
void keepFixedSize(QWidget& window);

}  // namespace zk::desktop

#pragma once
// Told of every change the screen layer makes, so a front end can follow it.
#include "exam/shared/control.h"

namespace exam {

class Screen;
enum class EventKind;

class ScreenObserver {
 public:
    virtual ~ScreenObserver() = default;
    // The controls exist (design values); the load step has not run yet.
    virtual void screenLoaded(Screen&) {}
    virtual void screenUnloaded(Screen&) {}
    virtual void screenVisibilityChanged(Screen&) {}
    // Caption, position or the topmost flag of the screen itself.
    virtual void screenChanged(Screen&) {}
    virtual void controlChanged(Screen&, const Control&, Prop) {}
    virtual void focusChanged(Screen&, const Control&) {}
    // A handler of the screen is about to run for the control's event (test
    // tools count what a run reached).
    virtual void handlerRunning(Screen&, const Control&, EventKind) {}
};

}  // namespace exam

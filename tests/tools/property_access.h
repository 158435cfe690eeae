#pragma once
// Reads and writes of the values a scenario names. Reads go through
// Screen::find, which never loads a screen; writes go through the controls'
// setters, exactly as a handler's code write would (loading on demand,
// raising the events such a write raises).
#include <string>

#include "exam/shared/program.h"
#include "scenario_script.h"

namespace scenario {

// A step that cannot be done or whose check does not hold.
struct StepFailed {
    std::string message;
};

// Throws StepFailed when the value cannot be read (a screen that is not
// loaded, a property the control does not have).
Literal readTarget(const exam::Program& program, const Target& target);
Literal readControlProperty(const exam::Control& c, const std::string& property, int index,
                            const std::string& name);

// Throws StepFailed for a value of the wrong kind or a property that a
// scenario cannot write.
void writeTarget(exam::Program& program, const Target& target, const Literal& value);

}  // namespace scenario

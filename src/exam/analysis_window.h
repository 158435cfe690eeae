#pragma once
// Form9, the analysis window "习题评析": a small topmost window with one
// read-only box. Other screens write its text and show, move, hide or
// unload it.
#include <string>

#include "exam/shared/screen.h"

namespace exam {

class AnalysisWindow : public Screen {
 public:
    AnalysisWindow(Program& program, std::string name);

 protected:
    void Form_Load() override;
};

}  // namespace exam

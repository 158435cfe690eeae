#include "practice/essay_bank.h"

namespace practice {

std::span<const EssaySection> essayBank() { return {}; }
std::span<const EssayFigure> essayFigures() { return {}; }

}  // namespace practice

/*
 * Defines multipleChoiceBank, which returns an empty span, so iterating it visits no sections.
 */
#include "practice/multiple_choice_bank.h"

namespace practice {

std::span<const MultipleChoiceSection> multipleChoiceBank() { return {}; }

}  // namespace practice

/*
 * Defines firstSingleChoiceBank, which returns an empty span, so callers get zero sections.
 */
#include "practice/single_choice_bank.h"

namespace practice {

std::span<const ChoiceSection> firstSingleChoiceBank() { return {}; }

}  // namespace practice

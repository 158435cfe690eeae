#include "practice/short_answer_bank.h"

namespace practice {

std::span<const ShortAnswerSection> shortAnswerBank() { return {}; }

}  // namespace practice

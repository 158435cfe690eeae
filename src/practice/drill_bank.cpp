#include "practice/drill_bank.h"

#include <span>

#include "practice/multiple_choice_bank.h"
#include "practice/single_choice_bank.h"

namespace practice {

namespace {

std::optional<int> rightOption(char letter) {
    if (letter < 'A' || letter > 'D') return std::nullopt;
    return letter - 'A';
}

// The single-choice banks number their questions 1 to N by position.
DrillBank fromSingleChoiceBank(std::span<const ChoiceSection> bank) {
    DrillBank drill;
    for (const ChoiceSection& s : bank) {
        DrillSection section{s.chapter,       s.section,
                             s.needsFirstSet, static_cast<int>(s.questions.size()),
                             s.endNotice,     {}};
        int number = 0;
        for (const ChoiceQuestion& q : s.questions) {
            section.questions.push_back(
                {++number, q.text, q.options, rightOption(q.right), q.analysis});
        }
        drill.push_back(std::move(section));
    }
    return drill;
}

// Every multiple-choice section needs its one set selected; one section
// skips a number, so questions carry their own.
DrillBank fromMultipleChoiceBank(std::span<const MultipleChoiceSection> bank) {
    DrillBank drill;
    for (const MultipleChoiceSection& s : bank) {
        DrillSection section{s.chapter, s.section, true, s.last, 0, {}};
        for (const MultipleChoiceQuestion& q : s.questions) {
            section.questions.push_back({q.number, q.stem, q.options, std::nullopt, {}});
        }
        drill.push_back(std::move(section));
    }
    return drill;
}

}  // namespace

const DrillQuestion* DrillSection::question(int number) const {
    for (const DrillQuestion& q : questions) {
        if (q.number == number) return &q;
    }
    return nullptr;
}

const DrillSection* findSection(const DrillBank& bank, std::string_view chapter,
                                std::string_view section, int setListIndex) {
    for (const DrillSection& s : bank) {
        if (s.section == section && s.chapter == chapter &&
            (!s.needsFirstSet || setListIndex == 0)) {
            return &s;
        }
    }
    return nullptr;
}

const DrillBank& firstSingleChoiceDrill() {
    static const DrillBank drill = fromSingleChoiceBank(firstSingleChoiceBank());
    return drill;
}

const DrillBank& secondSingleChoiceDrill() {
    static const DrillBank drill = fromSingleChoiceBank(secondSingleChoiceBank());
    return drill;
}

const DrillBank& multipleChoiceDrill() {
    static const DrillBank drill = fromMultipleChoiceBank(multipleChoiceBank());
    return drill;
}

}  // namespace practice

#include "practice/written_answer.h"

#include <map>
#include <span>

#include "exam/shared/program.h"
#include "practice/notice_window.h"
#include "practice/practice_texts.h"
#include "practice/short_answer_bank.h"

namespace practice {

using namespace exam;

namespace {

// Every written-answer section is one set, found only while its first item
// is selected; its questions are numbered 1 to N by position.
template <class Section, class Fill>
DrillBank asDrill(std::span<const Section> bank, Fill fill) {
    DrillBank drill;
    for (const Section& s : bank) {
        DrillSection section{s.chapter, s.section, true, static_cast<int>(s.questions.size()),
                             0,         {}};
        int number = 0;
        for (const auto& q : s.questions) {
            DrillQuestion question{++number, {}, {}, std::nullopt, {}};
            fill(question, q);
            section.questions.push_back(question);
        }
        drill.push_back(std::move(section));
    }
    return drill;
}

void addWindow(std::vector<FigureWindowEntry>& windows, std::string_view picture,
               std::string name) {
    for (const FigureWindowEntry& w : windows) {
        if (w.figure->picture == picture) return;  // named by an earlier row
    }
    for (const EssayFigure& f : essayFigures()) {
        if (f.picture == picture) {
            windows.push_back({std::move(name), &f});
            return;
        }
    }
}

void addRowWindows(std::vector<FigureWindowEntry>& windows, const EssayRow& row,
                   const std::string& stem) {
    if (row.kind != EssayRow::Figures) return;
    const bool two = !row.figures[1].empty();
    for (std::size_t i = 0; i < row.figures.size(); ++i) {
        if (row.figures[i].empty()) continue;
        addWindow(windows, row.figures[i], two ? stem + static_cast<char>('a' + i) : stem);
    }
}

// A row of "图示" or "答案" for the shown question: figures open their
// windows, a text replaces the box's text; a number past the section's last
// question shows the end notice where the section has that rule.
void carryOut(Screen& self, const EssayRow EssayQuestion::*row, bool EssaySection::*endRule,
              const char* box) {
    const EssaySection* section = findEssaySection(
        self.ctl("Label3").caption(), self.ctl("Label4").caption(), self.ctl("List1").listIndex());
    if (!section) return;
    const int k = self.data().questionNumber();
    const int last = static_cast<int>(section->questions.size());
    if (k >= 1 && k <= last) {
        const EssayRow& r = section->questions[static_cast<std::size_t>(k - 1)].*row;
        if (r.kind == EssayRow::Text) {
            self.ctl(box).setText(r.text);
        } else if (r.kind == EssayRow::Figures) {
            for (std::string_view picture : r.figures) {
                const std::string window = figureWindowName(picture);
                if (!window.empty()) self.form(window).Show();
            }
        }
    } else if (k > last && section->*endRule) {
        showNotice(self, texts::EndOfSetNotice);
        self.data().questionNo = static_cast<std::int16_t>(last);
    }
}

}  // namespace

const DrillBank& shortAnswerDrill() {
    static const DrillBank drill =
        asDrill(shortAnswerBank(), [](DrillQuestion& d, const ShortAnswerQuestion& q) {
            d.text = q.question;
            d.analysis = q.answer;
        });
    return drill;
}

const DrillBank& essayDrill() {
    static const DrillBank drill =
        asDrill(essayBank(), [](DrillQuestion& d, const EssayQuestion& q) { d.text = q.text; });
    return drill;
}

const EssaySection* findEssaySection(std::string_view chapter, std::string_view section,
                                     int setListIndex) {
    if (setListIndex != 0) return nullptr;
    for (const EssaySection& s : essayBank()) {
        if (s.section == section && s.chapter == chapter) return &s;
    }
    return nullptr;
}

const std::vector<FigureWindowEntry>& figureWindows() {
    static const std::vector<FigureWindowEntry> windows = [] {
        std::vector<FigureWindowEntry> w;
        int s = 0;
        for (const EssaySection& section : essayBank()) {
            ++s;
            int q = 0;
            for (const EssayQuestion& question : section.questions) {
                // Appended, not "S" + ...: GCC 12 warns falsely (-Wrestrict) at -O3.
                const std::string at = std::string("S")
                                           .append(std::to_string(s))
                                           .append("Q")
                                           .append(std::to_string(++q));
                addRowWindows(w, question.figureRow, "Figure" + at);
                addRowWindows(w, question.keyRow, "KeyFigure" + at);
            }
        }
        // What is left is the short answer's diagram.
        for (const EssayFigure& f : essayFigures())
            addWindow(w, f.picture, ShortAnswerFigureWindow);
        return w;
    }();
    return windows;
}

std::string figureWindowName(std::string_view picture) {
    for (const FigureWindowEntry& w : figureWindows()) {
        if (w.figure->picture == picture) return w.name;
    }
    return {};
}

// Form7 "图示": the one answer that is a diagram has a window to show;
// every other question has nothing behind this button.
void shortAnswerFigure_Click(Screen& self) {
    const DrillSection* section =
        findSection(shortAnswerDrill(), self.ctl("Label3").caption(), self.ctl("Label4").caption(),
                    self.ctl("List1").listIndex());
    if (!section) return;
    const DrillQuestion* q = section->question(self.data().questionNumber());
    if (q && q->analysis == SeeFigureAnswer &&
        self.program().knowsScreen(ShortAnswerFigureWindow)) {
        self.form(ShortAnswerFigureWindow).Show();
    }
}

// Form26 "图示": the question's figures, or its text written again.
void essayFigure_Click(Screen& self) {
    carryOut(self, &EssayQuestion::figureRow, &EssaySection::figureEndRule, "Text1");
}

// Form26 "答案": the model answer over the learner's own, or its diagrams.
void essayKey_Click(Screen& self) {
    carryOut(self, &EssayQuestion::keyRow, &EssaySection::keyEndRule, "Text2");
}

}  // namespace practice

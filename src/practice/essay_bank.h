#pragma once
// The essay drill's application questions, what its "图示" button shows for
// each and what its "答案" button gives: 10 sections, 33 questions. Texts
// are lines joined by CR LF. Figures are named by the built-in picture
// that their window shows.
#include <array>
#include <span>
#include <string_view>

namespace practice {

// What one button does for one question.
struct EssayRow {
    enum Kind {
        Nothing,  // the question has no row: the click has no effect
        Figures,  // show the figure windows of `figures` (one or two)
        Text,     // write `text` (a question text or a model answer)
    };
    Kind kind = Nothing;
    std::array<std::string_view, 2> figures{};  // picture names; the second may be empty
    std::string_view text{};
};

struct EssayQuestion {
    std::string_view text;  // what the navigation shows
    EssayRow figureRow;     // "图示"
    EssayRow keyRow;        // "答案"
};

struct EssaySection {
    std::string_view chapter;
    std::string_view section;
    // Past the last question, whether "图示" and "答案" show the end-of-set
    // notice and hold the counter at the last question.
    bool figureEndRule;
    bool keyEndRule;
    std::span<const EssayQuestion> questions;  // numbered 1 to N
};

std::span<const EssaySection> essayBank();

// Every figure a window can show: its picture name and the caption of its
// window, which names its question.
struct EssayFigure {
    std::string_view picture;
    std::string_view caption;
};
std::span<const EssayFigure> essayFigures();

}  // namespace practice

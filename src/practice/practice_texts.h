#pragma once
// Texts that several practice screens write into each other: the question
// types of every type list, the one set item, the option placeholders and
// the start prompts.
#include <array>

namespace practice::texts {

// Every practice screen's type list, in this order.
inline constexpr std::array<const char*, 4> QuestionTypes{"单项选择题", "多项选择题", "简答题",
                                                          "论述题"};

// The one item of every set list.
inline constexpr const char* SetItem = "共一套";

// The option captions before a question is shown.
inline constexpr std::array<const char*, 4> OptionPlaceholders{"第一个答案", "第二个答案",
                                                               "第三个答案", "第四个答案"};

inline constexpr const char* FirstSetPrompt = "请单击“下一题”按钮开始做第一套题";
inline constexpr const char* SecondSetPrompt = "请单击“下一题”按钮开始做第二套题";
// The first drill's own start prompt, written by chapter study's launch.
inline constexpr const char* SingleChoicePrompt = "请单击“下一题”按钮开始做单项选择题";
// Written in place of "习题类型" on the multiple-choice screen by most openers.
inline constexpr const char* MultipleChoicePrompt = "请单击“下一题”按钮开始做填空题";

// The end-of-set notice of the multiple-choice and written-answer drills,
// shown at either end of a set.
inline constexpr const char* EndOfSetNotice =
    "本套选择题已做完！如果想重做，请单击“上一题”按钮。如果有其它套选择题，请单击之进行训练。单击“习题类型”下的三角按钮可选择其他类型习题进行训练。";

}  // namespace practice::texts

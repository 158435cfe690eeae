// The quiz's score arithmetic, the names of both answer cards against their
// full tables, and the quiz's own counter at the end of its range.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "catalog/catalog.h"
#include "exam/shared/headless_platform.h"
#include "exam/shared/program.h"
#include "quiz/quiz_score.h"
#include "quiz/quiz_screen.h"

namespace {

// ---------------------------------------------------------------- score

struct ScoreCase {
    int correct, total, score;
};

// Every worked figure: the quotient is taken first, then multiplied, then
// rounded half to even; 23 of 40 is 57.49999999999999 that way.
constexpr ScoreCase WorkedScores[] = {
    {25, 40, 62}, {23, 40, 57}, {11, 40, 28}, {31, 40, 78}, {33, 40, 82},  {37, 40, 92},
    {39, 40, 98}, {2, 30, 7},   {18, 30, 60}, {13, 25, 52}, {10, 10, 100},
};

TEST(QuizScore, EveryWorkedExample) {
    for (const ScoreCase& c : WorkedScores) {
        EXPECT_EQ(quiz::quizScore(c.correct, c.total), c.score) << c.correct << " of " << c.total;
    }
}

TEST(QuizScore, NothingMarkedScoresZeroWithoutDividing) {
    EXPECT_EQ(quiz::quizScore(0, 0), 0);
    EXPECT_EQ(quiz::quizScore(0, 30), 0);
}

TEST(QuizScore, ConclusionBandsMeetAtTheirEdges) {
    const std::string poor = "   你本章学习情况欠佳，需要加倍努力！";
    const std::string pass = "   你本章学习情况过关，但仍应继续努力，更上一层楼！";
    const std::string good = "   你本章学习情况良好，祝你继续努力，争取优秀！";
    const std::string fine = "   你本章学习情况优秀，祝你继续努力，争取最优！";
    const std::string full = "   你本章学习情况很好，已得满分，向你表示祝贺！";
    EXPECT_EQ(quiz::quizConclusion(0), poor);
    EXPECT_EQ(quiz::quizConclusion(59), poor);
    EXPECT_EQ(quiz::quizConclusion(60), pass);
    EXPECT_EQ(quiz::quizConclusion(79), pass);
    EXPECT_EQ(quiz::quizConclusion(80), good);
    EXPECT_EQ(quiz::quizConclusion(89), good);
    EXPECT_EQ(quiz::quizConclusion(90), fine);
    EXPECT_EQ(quiz::quizConclusion(99), fine);
    EXPECT_EQ(quiz::quizConclusion(100), full);
}

// ---------------------------------------------------------------- the cards

class QuizCards : public testing::Test {
 protected:
    QuizCards() { catalog::registerAllScreens(program); }

    const exam::Control& cell(const char* form, int number) {
        exam::Screen& s = program.screen(form);
        s.ctl("Label1").caption();  // loads it
        const exam::Control* c = s.find("Label" + std::to_string(number));
        EXPECT_NE(c, nullptr) << form << " Label" << number;
        return *c;
    }

    exam::HeadlessPlatform platform;
    exam::Program program{platform};
};

// The quiz's number and answer cells, question 1 to 40, written out in
// full rather than by the rule the code uses.
constexpr std::array<int, 40> QuizNumberCells{
    7,  3,  5,  11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43,
    45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 72, 73, 75, 77, 79, 82, 84};
constexpr std::array<int, 40> QuizAnswerCells{
    9,  4,  6,  12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44,
    46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 71, 74, 76, 78, 80, 81, 83};
constexpr std::array<int, 40> ReviewNumberCells{
    3,  5,  7,  11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31,  33,  35,  37,  39,  41,  43,
    45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 143, 147, 162, 166, 170, 174, 178};
constexpr std::array<int, 40> ReviewAnswerCells{
    9,  4,  6,  12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32,  34,  36,  38,  40,  42,  44,
    46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 144, 148, 163, 167, 171, 175, 179};
constexpr std::array<int, 40> ReviewKeyCells{
    99, 100, 101, 102, 103, 98, 97, 96, 95, 94, 93, 92, 91, 90,  89,  88,  87,  86,  85,  84,
    83, 82,  81,  80,  79,  78, 77, 76, 75, 74, 73, 72, 71, 142, 146, 161, 165, 169, 173, 177};

TEST_F(QuizCards, QuizCellsStandInTheirColumns) {
    for (int k = 1; k <= 40; ++k) {
        const int left = 720 + 240 * (k - 1);
        const exam::Control& number = cell("Form4", QuizNumberCells[k - 1]);
        const exam::Control& answer = cell("Form4", QuizAnswerCells[k - 1]);
        EXPECT_EQ(number.text, std::to_string(k));
        EXPECT_EQ(number.left, left) << "question " << k;
        EXPECT_EQ(number.top, 360);
        EXPECT_EQ(answer.left, left) << "question " << k;
        EXPECT_EQ(answer.top, 600);
        EXPECT_EQ(answer.text, "");
        EXPECT_EQ(answer.backColor, 0xC0E0FF);
    }
}

TEST_F(QuizCards, ReviewCellsStandInTheirColumns) {
    for (int k = 1; k <= 40; ++k) {
        const int left = 1440 + 240 * (k - 1);
        const exam::Control& number = cell("Form3", ReviewNumberCells[k - 1]);
        const exam::Control& answer = cell("Form3", ReviewAnswerCells[k - 1]);
        const exam::Control& key = cell("Form3", ReviewKeyCells[k - 1]);
        EXPECT_EQ(number.text, std::to_string(k));
        EXPECT_EQ(number.backColor, 0xFF00FF);
        EXPECT_EQ(number.left, left) << "question " << k;
        EXPECT_EQ(answer.left, left) << "question " << k;
        EXPECT_EQ(key.left, left) << "question " << k;
        EXPECT_EQ(number.top, 360);
        EXPECT_EQ(answer.top, 600);
        EXPECT_EQ(key.top, 840);
    }
}

// Every number cell of the review answers a click; nothing else of the
// card does, on either screen.
TEST_F(QuizCards, OnlyTheReviewNumberCellsTakeClicks) {
    exam::Screen& review = program.screen("Form3");
    exam::Screen& quiz = program.screen("Form4");
    for (int k = 0; k < 40; ++k) {
        EXPECT_TRUE(review.hasHandler("Label" + std::to_string(ReviewNumberCells[k]),
                                      exam::EventKind::Click));
        EXPECT_FALSE(
            review.hasHandler("Label" + std::to_string(ReviewKeyCells[k]), exam::EventKind::Click));
        EXPECT_FALSE(
            quiz.hasHandler("Label" + std::to_string(QuizAnswerCells[k]), exam::EventKind::Click));
    }
}

// ---------------------------------------------------------------- the counter

// While the picker names no chapter nothing clamps the counter; at the top
// of its range it stops instead of wrapping to -32768 (where a choice would
// then find no cell and "上一题" would stop working).
TEST_F(QuizCards, QuizCounterStopsAtTheTopOfItsRange) {
    program.start("Form4");
    ASSERT_TRUE(program.type("Form4", "Combo1", -1, "第十章"));
    auto& quiz = dynamic_cast<quiz::QuizScreen&>(program.screen("Form4"));
    for (int i = 0; i < 32767 + 5; ++i) ASSERT_TRUE(program.click("Form4", "cmd", 1));
    EXPECT_EQ(quiz.currentQuestion(), 32767);
    ASSERT_TRUE(program.click("Form4", "cmd", 0));
    EXPECT_EQ(quiz.currentQuestion(), 32766);
    EXPECT_TRUE(platform.messageBoxes.empty());
}

}  // namespace

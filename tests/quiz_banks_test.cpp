// The quiz's two banks against the forms and keys they must keep: the nine
// chapters with their counts and answer letters, the fixed shapes of every
// text, the quoted rows, and the computer-fundamentals entries of the
// review's number cells.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "quiz/chapter_bank.h"
#include "quiz/other_course_cell_bank.h"
#include "quiz/quiz_chapters.h"

namespace {

using std::string_view;

// One chapter's expected name and answer key, one letter per question in order; the key's length
// is the chapter's question count.
struct ChapterKey {
    string_view name;
    string_view answers;
};

// Index order must match both chapterBank() and QuizChapters, since the first test compares all
// three by position; the key lengths 40+40+25+10+30+30+20+25+30 give the 250 checked there.
constexpr std::array<ChapterKey, 9> Keys{{
    {"管理系统中计算机应用概论", "DBDCDCCAABACDAAABCACACCBCADAAAABDADDABBA"},
    {"企业管理的信息化平台", "DDABDBABDBDACADBBACBCCDABDCCDAAADCAAAABB"},
    {"管理信息系统的开发策略", "CBBCBCBCACBBAACDAACADBADC"},
    {"信息系统规划和可行性研究", "AABCCBBADC"},
    {"系统分析", "DCBDACCBCCACBAABADAACAAAACCADB"},
    {"系统总体设计", "CBCDBBDCBCCDCCCCCAADBCABDACBCC"},
    {"系统详细设计", "ABCCDCCCBAAACBDBABAA"},
    {"系统实施", "DBCBCDDBBBAAADDBABCBCDDAB"},
    {"系统的管理与维护", "BACADCADBCBDBCBAAAAABADADBABAC"},
}};

// A shorter s yields all of s from substr, which cannot equal a longer p, so this returns false
// without throwing.
bool startsWith(string_view s, string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(string_view s, string_view p) {
    // The size check comes first because s.size() - p.size() is unsigned and would wrap on a
    // shorter s.
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}
// Counts non-overlapping matches, since the search resumes just past each one; "aaaa" with "aa"
// gives 2.
int occurrences(string_view s, string_view p) {
    int n = 0;
    for (auto at = s.find(p); at != string_view::npos; at = s.find(p, at + p.size())) ++n;
    return n;
}

// Chapter c (1-based), question k: one of the ten with a full analysis.
bool hasFullAnalysis(int c, int k) {
    // Four questions in chapter 1, two in chapter 2 and four in chapter 5 make the ten; every
    // other question's analysis must be the bare lead.
    return (c == 1 && k <= 4) || (c == 2 && (k == 28 || k == 31)) || (c == 5 && k >= 20 && k <= 23);
}

// Questions 4 and 10 of every chapter, and question 22 of chapters 1, 2, 3, 5 and 6, start their
// analysis with a space; question 22 uses the same chapter set as the trailing blank checked on
// texts.
bool analysisBeginsWithBlank(int c, int k) {
    return k == 4 || k == 10 || (k == 22 && (c <= 3 || c == 5 || c == 6));
}

TEST(ChapterBank, NineChaptersInThePickersOrderWithTheirKeys) {
    const auto bank = quiz::chapterBank();
    ASSERT_EQ(bank.size(), 9u);
    std::size_t total = 0;
    for (std::size_t c = 0; c < 9; ++c) {
        EXPECT_EQ(bank[c].name, Keys[c].name);
        EXPECT_EQ(bank[c].name, quiz::QuizChapters[c].name);
        // ASSERT ends the whole test on a size mismatch, so the letter loop below never reads past
        // the key.
        ASSERT_EQ(bank[c].questions.size(), Keys[c].answers.size()) << Keys[c].name;
        EXPECT_EQ(static_cast<int>(bank[c].questions.size()), quiz::QuizChapters[c].questionCount);
        for (std::size_t k = 0; k < bank[c].questions.size(); ++k) {
            // A one-letter substring of the key, so chapter 1 question 1 expects "D".
            EXPECT_EQ(bank[c].questions[k].rightAnswer, Keys[c].answers.substr(k, 1))
                << Keys[c].name << " question " << k + 1;
        }
        total += bank[c].questions.size();
    }
    // Sum of the nine key lengths.
    EXPECT_EQ(total, 250u);
}

// Walks every question with 1-based chapter c and question k, so the special cases below are
// written in the same numbers a reader sees.
TEST(ChapterBank, EveryTextKeepsItsFixedForm) {
    const auto bank = quiz::chapterBank();
    for (std::size_t ci = 0; ci < bank.size(); ++ci) {
        const int c = static_cast<int>(ci) + 1;
        for (std::size_t ki = 0; ki < bank[ci].questions.size(); ++ki) {
            const int k = static_cast<int>(ki) + 1;
            const quiz::QuizQuestion& q = bank[ci].questions[ki];
            SCOPED_TRACE(std::string(bank[ci].name) + " question " + std::to_string(k));
            // Questions 1 to 4 use an ideographic comma and later ones a full stop, as in the
            // quoted "1、" and "5." rows; number.size() counts bytes, so the next check looks at
            // the byte right after the prefix.
            const std::string number = std::to_string(k) + (k <= 4 ? "、" : ".");
            EXPECT_TRUE(startsWith(q.text, number)) << q.text;
            EXPECT_NE(q.text.substr(number.size(), 1), " ");

            // Two texts use half-width parentheses around four spaces instead of the full-width
            // pair; each text holds its mark once, except chapter 5 question 24, which holds
            // three.
            const bool halfWidthMark = (c == 3 && k == 4) || (c == 5 && k == 5);
            const string_view mark = halfWidthMark ? "(    )" : "（）";
            EXPECT_EQ(occurrences(q.text, mark), c == 5 && k == 24 ? 3 : 1) << q.text;

            // The trailing space is stripped before the ending check, and ASSERT stops the test if
            // it is absent.
            const bool trailingBlank = k == 22 && (c <= 3 || c == 5 || c == 6);
            string_view body = q.text;
            if (trailingBlank) {
                ASSERT_TRUE(endsWith(body, " ")) << q.text;
                body.remove_suffix(1);
            }
            // The one program listing ends with its last line, "? M".
            const bool multiLine = c == 8 && k == 25;
            // A text ends in either full stop or the mark itself; the quoted first question ends
            // in its "（）".
            EXPECT_TRUE(multiLine || endsWith(body, "。") || endsWith(body, ".") ||
                        endsWith(body, mark))
                << q.text;
            // Only chapter 8 question 25 may hold line breaks, and it must hold both CR and LF.
            EXPECT_EQ(q.text.find('\n') != string_view::npos, multiLine);
            EXPECT_EQ(q.text.find('\r') != string_view::npos, multiLine);

            EXPECT_TRUE(startsWith(q.optionA, "（A）")) << q.optionA;
            EXPECT_TRUE(startsWith(q.optionB, "（B）")) << q.optionB;
            EXPECT_TRUE(startsWith(q.optionC, "（C）")) << q.optionC;
            EXPECT_TRUE(startsWith(q.optionD, "（D）")) << q.optionD;
            for (string_view option : {q.optionA, q.optionB, q.optionC, q.optionD}) {
                // All four prefixes have the same byte length, so measuring "（A）" serves every
                // option.
                EXPECT_GT(option.size(), string_view("（A）").size()) << "an empty option";
            }

            const std::string lead = analysisBeginsWithBlank(c, k) ? " 解析：" : "解析：";
            if (hasFullAnalysis(c, k)) {
                EXPECT_TRUE(startsWith(q.analysis, lead)) << q.analysis;
                // A full analysis runs over 20 bytes past the lead and closes on the key letter,
                // as the quoted first row ends "答案为D。".
                EXPECT_GT(q.analysis.size(), lead.size() + 20) << q.analysis;
                EXPECT_TRUE(endsWith(q.analysis, "答案为" + std::string(q.rightAnswer) + "。"))
                    << q.analysis;
            } else {
                // Question 11 in every chapter adds one trailing space; the listing's analysis is
                // the bare lead, as quoted below.
                EXPECT_EQ(q.analysis, lead + (k == 11 ? " " : "")) << q.analysis;
            }
        }
    }
}

TEST(ChapterBank, QuotedRows) {
    const auto bank = quiz::chapterBank();
    ASSERT_EQ(bank.size(), 9u);
    // Guards the indexes of questions 1 and 5 below.
    ASSERT_GE(bank[0].questions.size(), 5u);
    const quiz::QuizQuestion& first = bank[0].questions[0];
    EXPECT_EQ(first.text, "1、使用业务信息的主要人员是（）");
    EXPECT_EQ(first.optionA, "（A）上级主管人员");
    EXPECT_EQ(first.optionB, "（B）高级管理人员");
    EXPECT_EQ(first.optionC, "（C）中级管理人员");
    EXPECT_EQ(first.optionD, "（D）基层管理人员");
    EXPECT_EQ(first.rightAnswer, "D");
    EXPECT_EQ(first.analysis,
              "解析：管理信息中的业务信息是供企业基层管理人员执行已经制定的计划，组织生产或服务活动"
              "时使用。同时，考生应注意区别掌握其他信息的相关内容。答案为D。");
    EXPECT_EQ(bank[0].questions[4].text, "5.以下不属于管理信息的特点的是（）");

    // Chapter 8's 25th question is the only multi-line text, quoted with its CRLF pairs.
    ASSERT_EQ(bank[7].questions.size(), 25u);
    const quiz::QuizQuestion& program = bank[7].questions[24];
    EXPECT_EQ(program.text,
              "25.下面程序的运行结果是（）。\r\nM=0\r\nN=100\r\nDO WHILE N>M\r\nM=M+N\r\nN=N-"
              "10\r\nENDDDO\r\n? M");
    EXPECT_EQ(program.optionA, "（A）10");
    EXPECT_EQ(program.optionB, "（B）100");
    EXPECT_EQ(program.optionC, "（C）50");
    EXPECT_EQ(program.optionD, "（D）20");
    EXPECT_EQ(program.rightAnswer, "B");
    EXPECT_EQ(program.analysis, "解析：");
}

// ---------------------------------------------------------------- the other course

struct OtherChapter {
    string_view name;
    std::size_t count;
};

// Counts total 40+40+40+40+20+30 = 210, the held total checked below.
constexpr std::array<OtherChapter, 6> OtherChapters{{
    {"计算机基础知识", 40},
    {"微型计算机操作系统", 40},
    {"文字处理软件", 40},
    {"电子表格处理软件", 40},
    {"电子演示文稿制作软件", 20},
    {"多媒体技术和计算机网络", 30},
}};

// Two options on a line: "(X)..." then a run of 3 to 16 blanks, then "(Y)...".
bool twoOptionsLine(string_view line, string_view first, string_view second) {
    if (!startsWith(line, first)) return false;
    // Only the first occurrence of the second marker counts.
    const auto at = line.find(second);
    if (at == string_view::npos) return false;
    std::size_t blanks = 0;
    while (blanks < at && line[at - 1 - blanks] == ' ') ++blanks;
    return blanks >= 3 && blanks <= 16;
}

TEST(OtherCourseCellBank, SixChaptersOfFixedFormEntries) {
    const auto bank = quiz::otherCourseCellBank();
    ASSERT_EQ(bank.size(), 6u);
    int held = 0, twoLine = 0, fourLine = 0;
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(bank[c].name, OtherChapters[c].name);
        // A chapter may hold more entries than its count; the extras must have empty questions and
        // are skipped.
        ASSERT_GE(bank[c].entries.size(), OtherChapters[c].count) << bank[c].name;
        for (std::size_t i = 0; i < bank[c].entries.size(); ++i) {
            const quiz::OtherCourseEntry& e = bank[c].entries[i];
            const int k = static_cast<int>(i) + 1;
            SCOPED_TRACE(std::string(bank[c].name) + " question " + std::to_string(k));
            if (i >= OtherChapters[c].count) {
                EXPECT_TRUE(e.question.empty()) << "an entry past the chapter's count";
                continue;
            }
            ++held;
            EXPECT_TRUE(startsWith(e.question, std::to_string(k) + ".")) << e.question;
            // substr at exactly the text's size returns an empty string, so this fails on a
            // question that is only its number.
            EXPECT_NE(e.question.substr(std::to_string(k).size() + 1, 1), "") << e.question;
            EXPECT_TRUE(e.right >= 'A' && e.right <= 'D') << e.right;
            for (string_view text : {e.question, e.optionLines[0], e.optionLines[1],
                                     e.optionLines[2], e.optionLines[3]}) {
                // Unlike the chapter bank's program listing, no text or option line here may carry
                // CR or LF.
                EXPECT_EQ(text.find_first_of("\r\n"), string_view::npos) << text;
            }
            // Two lines pack A and B, then C and D, leaving slots 2 and 3 empty; any other count
            // must be 4, or ASSERT ends the test.
            if (e.optionLineCount == 2) {
                ++twoLine;
                EXPECT_TRUE(twoOptionsLine(e.optionLines[0], "(A)", "(B)")) << e.optionLines[0];
                EXPECT_TRUE(twoOptionsLine(e.optionLines[1], "(C)", "(D)")) << e.optionLines[1];
                EXPECT_TRUE(e.optionLines[2].empty());
                EXPECT_TRUE(e.optionLines[3].empty());
            } else {
                ASSERT_EQ(e.optionLineCount, 4);
                ++fourLine;
                EXPECT_TRUE(startsWith(e.optionLines[0], "(A)")) << e.optionLines[0];
                EXPECT_TRUE(startsWith(e.optionLines[1], "(B)")) << e.optionLines[1];
                EXPECT_TRUE(startsWith(e.optionLines[2], "(C)")) << e.optionLines[2];
                EXPECT_TRUE(startsWith(e.optionLines[3], "(D)")) << e.optionLines[3];
            }
        }
    }
    // Of the 210 held entries, 145 use two option lines and 65 use four.
    EXPECT_EQ(held, 210);
    EXPECT_EQ(twoLine, 145);
    EXPECT_EQ(fourLine, 65);
}

TEST(OtherCourseCellBank, QuotedEntries) {
    const auto bank = quiz::otherCourseCellBank();
    ASSERT_FALSE(bank.empty());
    ASSERT_GE(bank[0].entries.size(), 14u);
    // Entries 4 and 14 of the first chapter quote one entry of each layout.
    const quiz::OtherCourseEntry& fourth = bank[0].entries[3];
    EXPECT_EQ(fourth.question, "4.与十进制数56等值的二进制数是（）。");
    ASSERT_EQ(fourth.optionLineCount, 2);
    EXPECT_EQ(fourth.optionLines[0], "(A)01100000        (B)01100001");
    EXPECT_EQ(fourth.optionLines[1], "(C)10010110     (D)00111000");
    EXPECT_EQ(fourth.right, 'D');
    const quiz::OtherCourseEntry& fourteenth = bank[0].entries[13];
    EXPECT_EQ(fourteenth.question, "14.下列关于字长的叙述正确的是（）。");
    ASSERT_EQ(fourteenth.optionLineCount, 4);
    EXPECT_EQ(fourteenth.optionLines[0], "(A)字长是指计算机运算部件一次能同时处理的二进制位数");
    EXPECT_EQ(fourteenth.optionLines[1], "(B) 字长越长、计算机运算越复杂");
    EXPECT_EQ(fourteenth.optionLines[2], "(C)486机的字长是16位");
    EXPECT_EQ(fourteenth.optionLines[3], "(D)字长和主频是一个含义");
    EXPECT_EQ(fourteenth.right, 'A');
}

}  // namespace

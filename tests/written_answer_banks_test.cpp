// The fixed forms of the written-answer banks: the sections with their keys
// and counts, the numbering of the questions, the line counts and kinds of
// the essay rows, the quoted entries, and the figures behind the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "practice/essay_bank.h"
#include "practice/short_answer_bank.h"
#include "practice/written_answer.h"

namespace {

using namespace practice;

// Counts UTF-8 code points by counting every byte that is not a continuation byte (10xxxxxx), so a
// three-byte Chinese character and an ASCII letter each count once.
std::size_t codePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text, so a prefix longer than the text simply fails to match.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first because string_view::substr throws for a start position past the
    // end.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Lines joined by CR LF. A lone CR or LF is a fault of the text.
std::vector<std::string_view> lines(std::string_view text) {
    // A text without CR LF yields a single line, and a text ending in CR LF yields a final empty
    // line, which callers that forbid empty lines then report.
    std::vector<std::string_view> result;
    for (;;) {
        const auto at = text.find("\r\n");
        result.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 2);
    }
    // Each piece is checked after the split, so any CR or LF still present was not part of a pair;
    // the failure is recorded, but the lines are still returned.
    for (std::string_view line : result) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos)
            << "lone CR or LF in " << line;
    }
    return result;
}

// The question prefix is three spaces, the number and a dot: numbered(12) gives "   12.".
std::string numbered(int k) { return "   " + std::to_string(k) + "."; }

// One expected section, in bank order: its chapter, its section title and how many questions it
// holds.
struct Key {
    std::string_view chapter;
    std::string_view section;
    std::size_t count;
};

// 38 sections whose counts add up to the 137 questions checked below.
const std::vector<Key> ShortAnswerKeys{
    {"管理系统中计算机应用概论", "信息与管理", 2},
    {"管理系统中计算机应用概论", "管理信息", 11},
    {"管理系统中计算机应用概论", "管理系统中计算机应用的发展", 9},
    {"管理系统中计算机应用概论", "企业管理信息系统", 2},
    {"管理系统中计算机应用概论", "企业信息化与管理创新", 7},
    {"企业管理的信息化平台", "计算机系统", 2},
    {"企业管理的信息化平台", "通信及网络系统", 12},
    {"企业管理的信息化平台", "数据库系统", 2},
    {"管理信息系统的开发策略", "系统开发的任务和特点", 2},
    {"管理信息系统的开发策略", "系统开发的指导原则", 3},
    {"管理信息系统的开发策略", "系统开发的方法", 4},
    {"管理信息系统的开发策略", "系统开发的方式", 4},
    {"管理信息系统的开发策略", "系统开发的组织与项目管理", 3},
    {"信息系统规划和可行性研究", "信息系统规划概论", 4},
    {"信息系统规划和可行性研究", "信息系统规划的主要方法", 3},
    {"信息系统规划和可行性研究", "系统规划的可行性研究", 5},
    {"系统分析", "现行系统详细调查", 2},
    {"系统分析", "需求分析和系统逻辑模型的建立", 7},
    {"系统分析", "系统分析报告", 1},
    {"系统总体设计", "系统总体结构设计", 5},
    {"系统总体设计", "数据库设计", 3},
    {"系统总体设计", "数据库的物理实现", 2},
    {"系统总体设计", "代码设计", 3},
    {"系统详细设计", "人机接口界面的设计", 2},
    {"系统详细设计", "输入界面设计", 3},
    {"系统详细设计", "输出界面设计", 1},
    {"系统详细设计", "处理过程设计", 1},
    {"系统详细设计", "系统设计说明书", 1},
    {"系统实施", "系统实施的准备工作", 2},
    {"系统实施", "程序模块的设计", 4},
    {"系统实施", "应用系统的设计", 2},
    {"系统实施", "系统测试", 6},
    {"系统实施", "系统切换", 3},
    {"系统的管理与维护", "信息系统的管理机构", 1},
    {"系统的管理与维护", "系统安全性与可靠性", 4},
    {"系统的管理与维护", "系统评价", 1},
    {"系统的管理与维护", "系统维护", 5},
    {"系统的管理与维护", "系统运行的管理制度", 3},
};

// 10 essay sections whose counts add up to 33.
const std::vector<Key> EssayKeys{
    {"系统分析", "需求分析和系统逻辑模型的建立", 6},
    {"系统总体设计", "系统总体结构设计", 3},
    {"系统总体设计", "数据库设计", 6},
    {"系统总体设计", "数据库的物理实现", 2},
    {"系统详细设计", "人机接口界面的设计", 4},
    {"系统详细设计", "输入界面设计", 3},
    {"系统详细设计", "输出界面设计", 1},
    {"系统详细设计", "处理过程设计", 1},
    {"系统实施", "程序模块的设计", 6},
    {"系统实施", "应用系统的设计", 1},
};

template <class Section>
void expectKeys(std::span<const Section> bank, const std::vector<Key>& keys) {
    // A size mismatch ends the test here, before any indexing; otherwise each section is compared
    // in order, and messages name it by 1-based position or by title.
    ASSERT_EQ(bank.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(bank[i].chapter, keys[i].chapter) << "section " << i + 1;
        EXPECT_EQ(bank[i].section, keys[i].section) << "section " << i + 1;
        EXPECT_EQ(bank[i].questions.size(), keys[i].count) << keys[i].section;
    }
}

// Finds a question by section title and 1-based number. Returns null if no section with that title
// has a k-th question, so tests can ASSERT before dereferencing.
const ShortAnswerQuestion* shortAnswer(std::string_view section, std::size_t k) {
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        if (s.section == section && k >= 1 && k <= s.questions.size()) return &s.questions[k - 1];
    }
    return nullptr;
}

const EssayQuestion& essay(std::size_t section, std::size_t k) {
    // Takes 1-based section and question numbers without a range check; callers assert that the
    // bank has 10 sections and pass numbers known to exist.
    return essayBank()[section - 1].questions[k - 1];
}

// ---------------------------------------------------------------- short answer

TEST(ShortAnswerBank, SectionsKeysAndCounts) {
    expectKeys(shortAnswerBank(), ShortAnswerKeys);
    std::size_t total = 0;
    for (const ShortAnswerSection& s : shortAnswerBank()) total += s.questions.size();
    // Equals the sum of the counts in ShortAnswerKeys.
    EXPECT_EQ(total, 137u);
}

TEST(ShortAnswerBank, QuestionsAreNumberedOneLineAndDistinct) {
    ASSERT_FALSE(shortAnswerBank().empty());
    std::set<std::string_view> seen;
    // Each question ends with a full-width full stop, a full-width question mark or neither, so
    // the three counts must add up to 137.
    int fullStop = 0, questionMark = 0, open = 0;
    std::size_t longest = 0;
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        int k = 0;
        for (const ShortAnswerQuestion& q : s.questions) {
            const std::string prefix = numbered(++k);
            EXPECT_TRUE(startsWith(q.question, prefix)) << q.question;
            EXPECT_GT(q.question.size(), prefix.size()) << q.question;
            EXPECT_EQ(q.question.find_first_of("\r\n"), std::string_view::npos) << q.question;
            // seen spans all sections, so a question repeated in two sections is caught as well.
            EXPECT_TRUE(seen.insert(q.question).second) << "twice: " << q.question;
            // The length is measured in code points, not bytes.
            longest = std::max(longest, codePoints(q.question));
            if (endsWith(q.question, "。")) {
                ++fullStop;
            } else if (endsWith(q.question, "？")) {
                ++questionMark;
            } else {
                ++open;
            }
        }
    }
    EXPECT_EQ(fullStop, 112);
    EXPECT_EQ(questionMark, 21);
    EXPECT_EQ(open, 4);
    EXPECT_EQ(longest, 45u);
}

TEST(ShortAnswerBank, QuotedQuestions) {
    ASSERT_NE(shortAnswer("信息与管理", 1), nullptr);
    EXPECT_EQ(shortAnswer("信息与管理", 1)->question, "   1.简述信息与数据的区别");
    ASSERT_NE(shortAnswer("通信及网络系统", 12), nullptr);
    EXPECT_EQ(shortAnswer("通信及网络系统", 12)->question,
              "   12.请用表格说明Internet、Intranet、Extranet三者的区别。");
    std::set<std::string_view> all;
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        for (const ShortAnswerQuestion& q : s.questions) all.insert(q.question);
    }
    // Each quoted question must occur somewhere in the bank; since all is a set, count gives 1
    // when it is present and 0 when it is missing.
    for (std::string_view quoted :
         {"   11.简述战略规划、管理控制、日常业务管理三种管理类型的管理活动所要求的信息的差别。",
          "   4.试述计算机辅助软件工程（CASE）的作用",
          "   9.简述在建立企业管理信息系统过程中,对管理人员培训的层次和内容。"}) {
        EXPECT_EQ(all.count(quoted), 1u) << quoted;
    }
}

TEST(ShortAnswerKey, AnswersTakeTheirForms) {
    ASSERT_FALSE(shortAnswerBank().empty());
    int multiLine = 0, listed = 0, listFirst = 0, circled = 0;
    for (const ShortAnswerSection& s : shortAnswerBank()) {
        for (const ShortAnswerQuestion& q : s.questions) {
            const std::size_t n = codePoints(q.answer);
            // Answers are 4 to 490 code points long; 490 is exactly the length of the table answer
            // checked below.
            EXPECT_GE(n, 4u) << q.question;
            EXPECT_LE(n, 490u) << q.question;
            if (lines(q.answer).size() > 1) ++multiLine;
            // listed counts answers containing a full-width (1) anywhere, and listFirst counts
            // those that open with it, so listFirst can never exceed listed.
            if (q.answer.find("（1）") != std::string_view::npos) ++listed;
            if (startsWith(q.answer, "（1）")) ++listFirst;
            if (q.answer.find("①") != std::string_view::npos) ++circled;
            EXPECT_FALSE(startsWith(q.answer, "答案")) << q.question;
        }
    }
    EXPECT_EQ(multiLine, 3);
    EXPECT_EQ(listed, 75);
    EXPECT_EQ(listFirst, 18);
    EXPECT_EQ(circled, 3);
}

TEST(ShortAnswerKey, QuotedAnswers) {
    const ShortAnswerQuestion* first = shortAnswer("信息与管理", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(
        first->answer,
        "信息和数据是不可分离而又有一定区别的概念：一方面，并非任何数据都能表示信息，信息只是认识了的数据，是数据的含义；另一方面，信息是更本质地反映事物的概念，而数据则是信息的具体表现，所以信息不随载体的性质而改变，而数据的具体形式却取决于载体的性质。");
    EXPECT_EQ(shortAnswer("信息与管理", 2)->answer,
              "管理的概念有以下几个含义：\r\n（1）管理的目的是实现企业的目标。\r\n（2）"
              "管理是对组织资源进行合理配置的过程。\r\n（3）"
              "管理的实施是通过计划、组织、领导和控制等活动进行的。");
    // A short answer given only as a figure holds the shared SeeFigureAnswer text.
    EXPECT_EQ(shortAnswer("需求分析和系统逻辑模型的建立", 3)->answer, SeeFigureAnswer);

    const std::string_view table = shortAnswer("通信及网络系统", 12)->answer;
    EXPECT_EQ(codePoints(table), 490u);
    const auto rows = lines(table);
    ASSERT_EQ(rows.size(), 9u);
    // Rows 0, 2, 4, 6 and 8 are rules of 59 ASCII hyphens placed around the four content rows.
    for (std::size_t i : {0u, 2u, 4u, 6u, 8u}) EXPECT_EQ(rows[i], std::string(59, '-')) << i;
    EXPECT_EQ(rows[1], "            Internet        Intranet          Extranet     ");
    EXPECT_EQ(rows[3], "信息获取    完全公开        完全封闭          半公开       ");
    EXPECT_EQ(rows[5], "用户类型    所有用户      企业内部用户      相关公司和客户 ");
    EXPECT_EQ(rows[7], "信息状态      分散       集中在企业内部    相互信任的伙伴间");

    const auto manual = lines(shortAnswer("系统设计说明书", 1)->answer);
    ASSERT_EQ(manual.size(), 9u);
    for (std::string_view line : manual) EXPECT_TRUE(startsWith(line, "   ")) << line;
    const char* items[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(startsWith(manual[i + 2].substr(3), items[i])) << manual[i + 2];
    }
}

// ---------------------------------------------------------------- essays

TEST(EssayBank, SectionsKeysAndCounts) {
    expectKeys(essayBank(), EssayKeys);
    std::size_t total = 0;
    for (const EssaySection& s : essayBank()) total += s.questions.size();
    EXPECT_EQ(total, 33u);
}

TEST(EssayBank, QuestionsTakeTheirSectionsForm) {
    ASSERT_EQ(essayBank().size(), 10u);
    for (std::size_t s = 1; s <= 10; ++s) {
        const auto& questions = essayBank()[s - 1].questions;
        for (std::size_t k = 1; k <= questions.size(); ++k) {
            const auto text = lines(questions[k - 1].text);
            EXPECT_LE(text.size(), 22u) << s << "/" << k;
            for (std::string_view line : text) EXPECT_FALSE(line.empty()) << s << "/" << k;
            // Sections 1 to 3 and 9 number their questions with the same prefix as the short
            // answers; the other sections start with no leading space.
            const bool numberedSection = s <= 3 || s == 9;
            if (numberedSection) {
                EXPECT_TRUE(startsWith(text[0], numbered(static_cast<int>(k)))) << text[0];
            } else {
                EXPECT_FALSE(startsWith(text[0], " ")) << text[0];
            }
            // In sections 1 to 3, every line after the first is indented by at least two spaces.
            if (s <= 3) {
                for (std::size_t i = 1; i < text.size(); ++i) {
                    EXPECT_TRUE(startsWith(text[i], "  ")) << s << "/" << k << ": " << text[i];
                }
            }
        }
    }
    // Unnumbered questions, and the two lists of steps of section 4.
    EXPECT_TRUE(startsWith(essay(4, 1).text, "1."));
    EXPECT_TRUE(startsWith(essay(4, 2).text, "1."));
    // The first question of section 4 fills the 22-line maximum.
    EXPECT_EQ(lines(essay(4, 1).text).size(), 22u);
    // These questions open with text rather than a digit.
    for (auto [s, k] : {std::pair{6u, 2u}, {6u, 3u}, {8u, 1u}}) {
        const char first = essay(s, k).text.front();
        EXPECT_FALSE(first >= '0' && first <= '9') << s << "/" << k;
    }
}

TEST(EssayBank, QuotedQuestions) {
    ASSERT_EQ(essayBank().size(), 10u);
    EXPECT_EQ(
        essay(1, 1).text,
        "   1.请绘制某工厂采购部材料供应计划的数据流程图，其处理过程如下：\r\n"
        "  （1）计算生产材料用量。采购部根据生产部提供的生产计划和技术部提供的材料消耗定额，计算出各种产品的材料需要量，经分类、合并后，得到生产材料用量表；这个表除保存自用外，还要复制送厂部。\r\n"
        "  （2）计算材料净需用量。根据生产材料用量和库存文件中材料期初库存、储备定额等数据计算材料净需用（采购）量表，并保存。\r\n"
        "  （3）制定采购资金计划。根据材料净需用量表中需要采购的各种材料数量，及库存文件中各种材料的价格计算采购所需资金，形成采购资金计划，并送财务部。");
    EXPECT_EQ(essay(9, 2).text,
              "   2.有如下程序：\r\nSET TALK OFF\r\nM=0\r\nN=100\r\nDO WHILE N>M\r\n   M=M+N\r\n   "
              "N=N-10\r\nENDDDO\r\n? M\r\nRETU\r\n运行此程序的结果是什么？");
}

// The kinds of the rows of "图示" and "答案", section by section; a number is
// a figure row with that many windows, 'T' a text row, '-' no row.
TEST(EssayRows, KindsAndEndRules) {
    ASSERT_EQ(essayBank().size(), 10u);
    // Each string has one character per question, so its length is the section's question count:
    // section 1 has six questions, and only the third has a figure row, with one window.
    const std::vector<std::string> figureRows{"--1---", "112", "1TTTTT", "TT",     "TTTT",
                                              "TTT",    "T",   "T",      "TTTTTT", "T"};
    const std::vector<std::string> keyRows{"11T112", "11T", "111111", "TT",     "TTTT",
                                           "TTT",    "T",   "T",      "TTTTTT", "T"};
    // Maps a row to its letter; a figure row counts as two windows when figures[1] holds a name,
    // as in the third question of section 2.
    const auto code = [](const EssayRow& r) {
        switch (r.kind) {
            case EssayRow::Nothing: return '-';
            case EssayRow::Text: return 'T';
            case EssayRow::Figures: return r.figures[1].empty() ? '1' : '2';
        }
        return '?';
    };
    for (std::size_t s = 0; s < 10; ++s) {
        std::string figures, keys;
        for (const EssayQuestion& q : essayBank()[s].questions) {
            figures += code(q.figureRow);
            keys += code(q.keyRow);
            for (const EssayRow* r : {&q.figureRow, &q.keyRow}) {
                // A figure row must at least name its first window.
                EXPECT_TRUE(r->kind != EssayRow::Figures || !r->figures[0].empty());
            }
        }
        EXPECT_EQ(figures, figureRows[s]) << "section " << s + 1;
        EXPECT_EQ(keys, keyRows[s]) << "section " << s + 1;
        // The figure end rule is present from the third section on, and the answer end rule from
        // the ninth.
        EXPECT_EQ(essayBank()[s].figureEndRule, s >= 2) << "section " << s + 1;
        EXPECT_EQ(essayBank()[s].keyEndRule, s >= 8) << "section " << s + 1;
    }
}

// "图示" writes the question again, in four places a variant of it.
TEST(EssayRows, QuestionTextRowsRepeatTheQuestionOrItsVariant) {
    ASSERT_EQ(essayBank().size(), 10u);
    for (std::size_t s = 1; s <= 10; ++s) {
        for (std::size_t k = 1; k <= essayBank()[s - 1].questions.size(); ++k) {
            const EssayQuestion& q = essay(s, k);
            if (q.figureRow.kind != EssayRow::Text) continue;
            // Only 5/2 to 5/4 and 9/5 may differ from the question text; each of them is checked
            // separately below.
            const bool variant = (s == 5 && k >= 2) || (s == 9 && k == 5);
            if (!variant) {
                EXPECT_EQ(q.figureRow.text, q.text) << s << "/" << k;
            }
        }
    }
    EXPECT_TRUE(startsWith(essay(5, 2).figureRow.text, "在考生文件夹下有学生成绩数据库stsk"));
    // The question text is the figure row with the number 2. in front.
    EXPECT_EQ("2." + std::string(essay(5, 2).figureRow.text), essay(5, 2).text);
    const std::string_view menu =
        "2.建立一个名为menu_quick的快捷菜单，菜单中有两个菜单项“查询”和“修改”。然后在表单myform中的RightClick事件中调用快捷菜单menu_quick。";
    EXPECT_EQ(essay(5, 3).figureRow.text, menu);
    // Here the figure row starts with 2. while the question starts with 3.; the rest of the text
    // is the same.
    EXPECT_EQ(essay(5, 3).text, "3" + std::string(menu.substr(1)));
    EXPECT_EQ(lines(essay(5, 4).figureRow.text)[0], "设计一个登录界面，要求如下：");
    EXPECT_EQ("4." + std::string(essay(5, 4).figureRow.text), essay(5, 4).text);
    // The figure row of 9/5 is a full text of its own and is compared whole.
    EXPECT_EQ(essay(9, 5).figureRow.text,
              "   5.数据表XSCJ.DBF中有8000个记录，其文件结构是：姓名/C/8，成绩/N/"
              "6.2。已经建立了一个程序如下：\r\nSET TALK OFF\r\nUSE XSCJ\r\nI=0\r\nJ=0\r\nDO WHILE "
              ".NOT.EOF()\r\n   M=X&I\r\n   &M=姓名\r\n   J=J+成绩\r\n   SKIP\r\nENDDO\r\n? "
              "“平均分：”，J/8000\r\nRETU\r\n 如果运行此程序，屏幕上将显示什么？");
}

TEST(EssayRows, AnswerTexts) {
    ASSERT_EQ(essayBank().size(), 10u);
    EXPECT_EQ(
        essay(1, 3).keyRow.text,
        "  （1）‘D1’是收发数据文件\r\n  （2）‘P2’是修改库存数据。\r\n  （3）‘P4’"
        "是生成补充订货报告。\r\n  （4）应在数据流程图中，与D2数据存储相连处增一“库存统计处理”，"
        "该处理的结果以“统计报表”输出至外部实体“厂部”。");
    // Eight answer lines, each starting with two spaces and then (1) to (8) in full-width
    // brackets.
    const auto eight = lines(essay(2, 3).keyRow.text);
    ASSERT_EQ(eight.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(startsWith(eight[i], "  （" + std::to_string(i + 1) + "）")) << eight[i];
    }
    struct Count {
        std::size_t section, question, lines;
    };
    // Expected line counts of the answer rows; each line must also be non-empty.
    for (const Count& c : {Count{4, 1, 4},
                           {4, 2, 4},
                           {5, 1, 2},
                           {5, 2, 12},
                           {5, 3, 2},
                           {5, 4, 24},
                           {6, 1, 4},
                           {6, 2, 6},
                           {6, 3, 32},
                           {7, 1, 16},
                           {8, 1, 7},
                           {10, 1, 4}}) {
        const auto answer = lines(essay(c.section, c.question).keyRow.text);
        EXPECT_EQ(answer.size(), c.lines) << c.section << "/" << c.question;
        for (std::string_view line : answer) EXPECT_FALSE(line.empty());
    }
    // The six answers of section 9, compared whole; some of them span two lines.
    const char* results[] = {"100  99  0",           "100", "1  2  3\r\n4  5  6", "1200.00",
                             "职称<>“教授”\r\nLOOP", "6"};
    for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(essay(9, k).keyRow.text, results[k - 1]) << k;
}

// The login exercise checks the very user name and password its question
// gives: four lower-case letters and four digits, in Chinese quotation marks.
TEST(EssayRows, LoginAnswerUsesTheQuestionsCredentials) {
    ASSERT_EQ(essayBank().size(), 10u);
    const auto question = lines(essay(5, 4).text);
    ASSERT_GE(question.size(), 2u);
    std::vector<std::string> quoted;
    std::string_view rest = question[1];
    // Each pass cuts everything up to and including the opening mark, takes the text up to the
    // closing mark, then cuts up to the closing mark itself, so the next search starts after it.
    for (auto open = rest.find("“"); open != std::string_view::npos; open = rest.find("“")) {
        rest.remove_prefix(open + std::string_view("“").size());
        const auto close = rest.find("”");
        ASSERT_NE(close, std::string_view::npos);
        quoted.emplace_back(rest.substr(0, close));
        rest.remove_prefix(close);
    }
    ASSERT_EQ(quoted.size(), 2u) << question[1];
    // size() counts bytes, which equals the character count here because the all_of check admits
    // only ASCII.
    EXPECT_EQ(quoted[0].size(), 4u);
    EXPECT_TRUE(std::all_of(quoted[0].begin(), quoted[0].end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }));
    EXPECT_EQ(quoted[1].size(), 4u);
    EXPECT_TRUE(std::all_of(quoted[1].begin(), quoted[1].end(),
                            [](char c) { return c >= '0' && c <= '9'; }));
    // The answer must use the same values, inside the same quotation marks.
    for (const std::string& q : quoted) {
        EXPECT_NE(essay(5, 4).keyRow.text.find("“" + q + "”"), std::string_view::npos) << q;
    }
}

// ---------------------------------------------------------------- figures

// 6 question figures, 14 answer diagrams and the short answer's one, each a
// picture of its own with a caption, and each with its own window.
TEST(EssayFigures, EveryFigureHasOnePictureAndOneWindow) {
    // 21 figures: 6 for questions, 14 for answers and one for the short answer.
    ASSERT_EQ(essayFigures().size(), 21u);
    std::set<std::string_view> pictures;
    for (const EssayFigure& f : essayFigures()) {
        EXPECT_FALSE(f.picture.empty());
        EXPECT_FALSE(f.caption.empty()) << f.picture;
        EXPECT_TRUE(pictures.insert(f.picture).second) << "twice: " << f.picture;
    }
    // A multiset, so a picture shown by two rows is counted twice and caught below.
    std::multiset<std::string_view> shown;
    for (const EssaySection& s : essayBank()) {
        for (const EssayQuestion& q : s.questions) {
            for (const EssayRow* r : {&q.figureRow, &q.keyRow}) {
                if (r->kind != EssayRow::Figures) continue;
                for (std::string_view p : r->figures) {
                    if (!p.empty()) shown.insert(p);
                }
            }
        }
    }
    // The 20 shown windows match the row codes above: 6 from figure rows and 14 from answer rows.
    EXPECT_EQ(shown.size(), 20u);
    for (std::string_view p : shown) {
        EXPECT_EQ(pictures.count(p), 1u) << "no figure named " << p;
        EXPECT_EQ(shown.count(p), 1u) << "shown by two rows: " << p;
    }
    // A set, so a size of 21 means 21 distinct window names.
    std::set<std::string> names;
    for (const FigureWindowEntry& w : figureWindows()) names.insert(w.name);
    EXPECT_EQ(names.size(), 21u);
    EXPECT_EQ(names.count(ShortAnswerFigureWindow), 1u);
    for (const char* name : {"FigureS1Q3", "FigureS2Q3a", "FigureS2Q3b", "KeyFigureS1Q1",
                             "KeyFigureS1Q6a", "KeyFigureS1Q6b", "KeyFigureS3Q2"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

}  // namespace

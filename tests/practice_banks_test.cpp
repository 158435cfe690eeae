// The fixed forms of the practice banks: sections in chapter study's order
// with their counts, number prefixes, blanks, option letters, right options,
// the quoted entries, and the section overviews' headings, items and sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "practice/chapter_outline.h"
#include "practice/multiple_choice_bank.h"
#include "practice/section_overviews.h"
#include "practice/single_choice_bank.h"

namespace {

using namespace practice;

// Characters as a learner counts them (UTF-8 code points).
std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::size_t count(std::string_view s, std::string_view part) {
    std::size_t n = 0;
    for (auto at = s.find(part); at != std::string_view::npos; at = s.find(part, at + 1)) ++n;
    return n;
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = text.find("\r\n");
        out.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return out;
        text.remove_prefix(at + 2);
    }
}

// The sections of chapter study's chapters first to last, in list order.
std::vector<std::pair<std::string_view, std::string_view>> outlineSections(int first, int last) {
    std::vector<std::pair<std::string_view, std::string_view>> out;
    for (int c = first; c <= last; ++c) {
        for (std::string_view s : chapterOutline()[c].sections) {
            out.emplace_back(chapterOutline()[c].caption, s);
        }
    }
    return out;
}

const std::array<std::string_view, 4> Letters{"（A）", "（B）", "（C）", "（D）"};

// ---------------------------------------------------------------- chapter outline

TEST(ChapterOutline, FourteenChaptersThirtySevenSections) {
    const std::array<int, 14> sizes{5, 3, 2, 3, 3, 2, 2, 3, 3, 3, 2, 2, 2, 2};
    for (int c = 0; c < ChapterCount; ++c) {
        EXPECT_EQ(static_cast<int>(chapterOutline()[c].sections.size()), sizes[c]) << c;
    }
    EXPECT_EQ(outlineSections(0, 13).size(), 37u);
    EXPECT_EQ(chapterOutline()[8].sections[2], "依法治国 建设社会主义法治国家");
}

// ---------------------------------------------------------------- single-choice banks

struct SingleChoiceForm {
    std::span<const ChoiceSection> (*bank)();
    int firstChapter, lastChapter;
    std::vector<int> counts;
    int firstSetSections;  // the first sections that need the first set
};

void checkSingleChoiceBank(const SingleChoiceForm& form) {
    const auto bank = form.bank();
    const auto keys = outlineSections(form.firstChapter, form.lastChapter);
    ASSERT_EQ(bank.size(), keys.size());
    ASSERT_EQ(bank.size(), form.counts.size());
    std::map<char, int> rights;
    for (std::size_t s = 0; s < bank.size(); ++s) {
        const ChoiceSection& section = bank[s];
        SCOPED_TRACE(std::string(section.section));
        EXPECT_EQ(section.chapter, keys[s].first);
        EXPECT_EQ(section.section, keys[s].second);
        EXPECT_EQ(section.needsFirstSet, static_cast<int>(s) < form.firstSetSections);
        EXPECT_EQ(static_cast<int>(section.questions.size()), form.counts[s]);
        int k = 0;
        for (const ChoiceQuestion& q : section.questions) {
            ++k;
            SCOPED_TRACE(k);
            const std::string number = std::to_string(k);
            EXPECT_TRUE(q.text.starts_with(number + "、") || q.text.starts_with(number + "."))
                << q.text;
            EXPECT_TRUE(q.text.find("（）") != std::string_view::npos ||
                        q.text.find("（  ）") != std::string_view::npos)
                << q.text;
            EXPECT_GE(q.right, 'A');
            EXPECT_LE(q.right, 'D');
            ++rights[q.right];
            EXPECT_FALSE(q.analysis.empty());
            EXPECT_EQ(q.analysis.find('\n'), std::string_view::npos);
            EXPECT_EQ(q.analysis.find('\r'), std::string_view::npos);
            EXPECT_EQ(q.text.find('\n'), std::string_view::npos);
            for (int o = 0; o < 4; ++o) {
                const std::string ascii = std::string("(") + char('A' + o) + ")";
                EXPECT_TRUE(q.options[o].starts_with(Letters[o]) || q.options[o].starts_with(ascii))
                    << q.options[o];
                EXPECT_LE(length(q.options[o]), 41u) << q.options[o];
            }
        }
    }
    // The keys are spread over the four letters.
    const int total = rights['A'] + rights['B'] + rights['C'] + rights['D'];
    for (char letter : {'A', 'B', 'C', 'D'}) EXPECT_GE(rights[letter] * 8, total) << letter;
}

TEST(SingleChoiceBanks, FirstDrillForm) {
    checkSingleChoiceBank({firstSingleChoiceBank,
                           0,
                           6,
                           {7, 5, 13, 11, 8, 12, 6, 2, 21, 16, 2, 9, 10, 8, 12, 2, 10, 7, 7, 15},
                           8});
}

TEST(SingleChoiceBanks, SecondDrillForm) {
    checkSingleChoiceBank({secondSingleChoiceBank,
                           7,
                           13,
                           {20, 10, 12, 11, 7, 8, 6, 8, 6, 4, 7, 2, 12, 10, 5, 10, 10},
                           0});
    for (const ChoiceSection& s : secondSingleChoiceBank()) {
        for (const ChoiceQuestion& q : s.questions) {
            EXPECT_LE(length(q.text), 70u) << q.text;
            for (std::string_view o : q.options) EXPECT_TRUE(o.starts_with("（")) << o;
        }
    }
}

// The first drill's notices: A after the first section, B after the second,
// C after all others.
TEST(SingleChoiceBanks, FirstDrillEndNotices) {
    const auto bank = firstSingleChoiceBank();
    ASSERT_EQ(bank.size(), 20u);
    EXPECT_EQ(bank[0].endNotice, 0);
    EXPECT_EQ(bank[1].endNotice, 1);
    for (std::size_t s = 2; s < bank.size(); ++s) EXPECT_EQ(bank[s].endNotice, 2) << s;
}

// The prefixes and endings that the first drill's texts keep.
TEST(SingleChoiceBanks, FirstDrillPrefixesAndEndings) {
    const auto bank = firstSingleChoiceBank();
    ASSERT_EQ(bank.size(), 20u);
    std::set<std::pair<int, int>> dotted;
    int endsWithBlank = 0, endsWithBlankAndSpace = 0, endsWithStop = 0, severalBlanks = 0;
    for (int s = 0; s < 20; ++s) {
        const auto& questions = bank[s].questions;
        for (int k = 1; k <= static_cast<int>(questions.size()); ++k) {
            const ChoiceQuestion& q = questions[k - 1];
            if (q.text.starts_with(std::to_string(k) + ".")) dotted.emplace(s + 1, k);
            if (q.text.ends_with("（） ")) {
                ++endsWithBlankAndSpace;
                EXPECT_EQ(s + 1, 20) << q.text;
            } else if (q.text.ends_with("（）") || q.text.ends_with("（  ）")) {
                ++endsWithBlank;
            } else if (q.text.ends_with("。")) {
                ++endsWithStop;
            } else {
                ADD_FAILURE() << "unexpected ending: " << q.text;
            }
            severalBlanks += count(q.text, "（）") + count(q.text, "（  ）") > 1;
            const bool ascii = q.options[0].starts_with("(A)");
            EXPECT_EQ(ascii, dotted.count({s + 1, k}) > 0 && !(s + 1 == 20 && k == 6)) << q.text;
        }
    }
    const std::set<std::pair<int, int>> expected{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                 {2, 1}, {3, 1}, {5, 1}, {20, 6}};
    EXPECT_EQ(dotted, expected);
    EXPECT_EQ(endsWithBlank, 92);
    EXPECT_EQ(endsWithBlankAndSpace, 12);
    EXPECT_EQ(endsWithStop, 183 - 92 - 12);
    EXPECT_EQ(severalBlanks, 7);
    EXPECT_TRUE(bank[1].questions[0].text.find("（  ）") != std::string_view::npos);
    EXPECT_TRUE(bank[2].questions[0].text.find("（  ）") != std::string_view::npos);
    EXPECT_TRUE(bank[0].questions[1].options[0].starts_with("(A)"));
    EXPECT_FALSE(bank[0].questions[1].options[0].starts_with("(A) "));
}

TEST(SingleChoiceBanks, QuotedEntries) {
    const auto first = firstSingleChoiceBank();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(first[0].questions.empty());
    const ChoiceQuestion& q = first[0].questions[0];
    EXPECT_EQ(
        q.text,
        "1.1938年，毛泽东在（）所作的《论新阶段》政治报告中，首次提出了“马克思主义中国化”的命题。");
    EXPECT_EQ(q.options[0], "(A) 中共六届四中全会");
    EXPECT_EQ(q.options[1], "(B) 中共六届五中全会");
    EXPECT_EQ(q.options[2], "(C) 中共六届六中全会");
    EXPECT_EQ(q.options[3], "(D) 中共六届七中全会");
    EXPECT_EQ(q.right, 'C');

    const auto second = secondSingleChoiceBank();
    ASSERT_EQ(second.size(), 17u);
    const auto entry = [&](int section, int k) -> const ChoiceQuestion& {
        return second[section - 1].questions[k - 1];
    };
    EXPECT_EQ(entry(1, 1).text, "1、所有制结构是指（）");
    EXPECT_EQ(entry(1, 1).options[0],
              "（A）各种生产资料所有制形式在一定社会经济结构中所处的地位、所占的比重及其相互关系");
    EXPECT_EQ(entry(1, 1).options[1],
              "（B）生产资料在各个产业部门和产业部门内部各部门之间投放的比例关系及其相互联系");
    EXPECT_EQ(entry(1, 1).options[2], "（C）人们在生产过程中所结成的相互关系");
    EXPECT_EQ(entry(1, 1).options[3], "（D）人们在生活中消费的消费资料服务的种类及其比例关系");
    EXPECT_EQ(entry(4, 1).text, "1、（）是人民当家作主和依法治国的根本保障。");
    EXPECT_EQ(entry(7, 1).text, "1、毛泽东提出的繁荣文学艺术的方针是（）。");
    EXPECT_EQ(entry(7, 1).options[1], "（B）百花齐放，百家争鸣");
    EXPECT_EQ(entry(7, 1).right, 'B');
    EXPECT_EQ(entry(12, 2).text,
              "2、1963年，周恩来将中国共产党对台政策归纳为“一纲四目”。“一纲”是指（）");
    EXPECT_EQ(
        entry(13, 9).text,
        "9、（）是中华民族历史上一个具有重大历史意义的日子，这一天中国政府对香港恢复行使主权，香港重新回到了祖国怀抱。");
    // Entries 5 to 8 of the rule-of-law section offer the same four options.
    for (int k = 6; k <= 8; ++k) EXPECT_EQ(entry(6, k).options, entry(6, 5).options) << k;
}

// ---------------------------------------------------------------- multiple-choice bank

TEST(MultipleChoiceBank, SectionsCountsAndNumbers) {
    const auto bank = multipleChoiceBank();
    const auto keys = outlineSections(0, 13);
    ASSERT_EQ(bank.size(), keys.size());
    const std::vector<int> lasts{3,  2,  4, 5,  2, 3, 5, 2, 13, 8, 5, 10, 5, 5, 3, 1, 7, 12, 4,
                                 14, 13, 8, 10, 9, 4, 2, 8, 5,  5, 8, 2,  3, 4, 3, 6, 8, 7};
    int total = 0;
    std::map<std::string_view, int> perChapter;
    for (std::size_t s = 0; s < bank.size(); ++s) {
        const MultipleChoiceSection& section = bank[s];
        SCOPED_TRACE(std::string(section.section));
        EXPECT_EQ(section.chapter, keys[s].first);
        EXPECT_EQ(section.section, keys[s].second);
        EXPECT_EQ(section.last, lasts[s]);
        std::vector<int> numbers;
        for (const MultipleChoiceQuestion& q : section.questions) {
            numbers.push_back(q.number);
            const std::string number = std::to_string(q.number);
            const bool dotted = section.section == "社会主义本质" && q.number == 4;
            EXPECT_TRUE(q.stem.starts_with(number + (dotted ? "." : "、"))) << q.stem;
            EXPECT_NE(q.stem.find("（）"), std::string_view::npos) << q.stem;
            EXPECT_EQ(q.stem.find('\n'), std::string_view::npos);
            for (int o = 0; o < 4; ++o) {
                EXPECT_TRUE(q.options[o].starts_with(Letters[o])) << q.options[o];
                EXPECT_LE(length(q.options[o]), 41u) << q.options[o];
            }
        }
        std::vector<int> expected;
        for (int k = 1; k <= lasts[s]; ++k) {
            if (section.section != "社会主义本质" || k != 9) expected.push_back(k);
        }
        EXPECT_EQ(numbers, expected);
        total += static_cast<int>(numbers.size());
        perChapter[section.chapter] += static_cast<int>(numbers.size());
    }
    EXPECT_EQ(total, 217);
    const std::array<int, 14> chapters{16, 10, 21, 19, 9, 19, 18, 31, 15, 18, 10, 7, 9, 15};
    for (int c = 0; c < ChapterCount; ++c) {
        EXPECT_EQ(perChapter[chapterOutline()[c].caption], chapters[c]) << c;
    }
}

const MultipleChoiceQuestion* multipleChoice(std::string_view section, int number) {
    for (const MultipleChoiceSection& s : multipleChoiceBank()) {
        if (s.section != section) continue;
        for (const MultipleChoiceQuestion& q : s.questions) {
            if (q.number == number) return &q;
        }
    }
    return nullptr;
}

TEST(MultipleChoiceBank, QuotedEntries) {
    const struct {
        std::string_view section;
        int number;
        std::string_view stem;
    } quoted[] = {
        {"马克思主义中国化的历史进程", 1,
         "1、马克思主义中国化的科学含义，具体地说就是把马克思主义基本原理进一步同（）结合起来，使马克思主义在中国实现民族化和具体化。"},
        {"社会主义本质", 4, "4.邓小平关于社会主义本质论断的显著特点是（）"},
        {"社会主义本质", 10, "10、邓小平关于“最终达到共同富裕”的阐述指明了（）"},
        {"社会主义初级阶段理论", 5,
         "5、我国必须经历一个很长的社会主义初级阶段，去实现工业化、信息化以及（）"},
        {"社会主义初级阶段的基本纲领", 1,
         "1、在社会主义初级阶段的基本纲领中提出了建设中国特色社会主义经济、政治和文化的（）"},
        {"促进经济又好又快发展", 5,
         "5、党的十七大报告提出了转变经济发展方式，就是促进经济增长（） "},
    };
    for (const auto& q : quoted) {
        const MultipleChoiceQuestion* found = multipleChoice(q.section, q.number);
        ASSERT_NE(found, nullptr) << q.section << " " << q.number;
        EXPECT_EQ(found->stem, q.stem);
    }
    ASSERT_NE(multipleChoice("马克思主义中国化的历史进程", 1), nullptr);
    EXPECT_EQ(multipleChoice("马克思主义中国化的历史进程", 1)->options[0],
              "（A）中国革命建设的实践");
    // Questions 4 and 5 of one section: one stem under two numbers, the same
    // four options.
    const auto* fourth = multipleChoice("社会主义初级阶段理论", 4);
    const auto* fifth = multipleChoice("社会主义初级阶段理论", 5);
    ASSERT_TRUE(fourth && fifth);
    EXPECT_EQ(fourth->stem.substr(std::string_view("4、").size()),
              fifth->stem.substr(std::string_view("5、").size()));
    EXPECT_EQ(fourth->options, fifth->options);
    // The stems of questions 5 to 14 of one section end with a blank after
    // the parentheses, those of 1 to 4 with the parentheses.
    for (int k = 1; k <= 14; ++k) {
        const auto* q = multipleChoice("促进经济又好又快发展", k);
        ASSERT_NE(q, nullptr) << k;
        EXPECT_TRUE(q->stem.ends_with(k >= 5 ? "（） " : "（）")) << q->stem;
    }
}

// ---------------------------------------------------------------- section overviews

struct OverviewForm {
    int chapter, section;
    const char* items;  // per heading: n numbered, 1* one unnumbered, - absent
    int lines;
    const char* firstItem;
};

// A key that a listed section of chapter options 1 to 8 reaches: its text is
// that section's own overview, held to the form alone.
constexpr OverviewForm ownSection(int chapter, int section) {
    return {chapter, section, nullptr, 0, nullptr};
}

const OverviewForm FixedOverviews[] = {
    {0, 0, "3/4/4", 14, "（1）毛泽东提出“马克思主义中国化”命题。"},
    {0, 1, "2/2/2", 9, "（1）新民主主义革命理论科学表述。"},
    {0, 2, "2/2/2", 9, "（1）邓小平提出“建设有中国特色的社会主义”命题。"},
    {0, 3, "2/2/2", 9, "（1）江泽民提出“三个代表”重要思想。"},
    {0, 4, "2/3/3", 11, "（1）科学发展观的提出。"},
    ownSection(1, 0),
    ownSection(1, 1),
    ownSection(1, 2),
    {1, 3, "2/3/3", 11, "（1）基本概念、基本术语"},
    ownSection(2, 0),
    ownSection(2, 1),
    {2, 2, "3/3/-", 8, "（1）原型法的基本概念及开发过程"},
    {2, 3, "2/1*/-", 5, "（1）系统开发的方式"},
    {2, 4, "2/1*/-", 5, "（1）系统开发各类工作人员在系统开发中的作用"},
    ownSection(3, 0),
    ownSection(3, 1),
    ownSection(3, 2),
    ownSection(4, 0),
    ownSection(4, 1),
    ownSection(4, 2),
    ownSection(5, 0),
    ownSection(5, 1),
    {5, 2, "4/5/5", 17, "（1）数据库和数据表的构成与特点"},
    {5, 3, "4/1*/-", 7, "（1）代码的重要性"},
    ownSection(6, 0),
    ownSection(6, 1),
    {6, 2, "1*/1*/1*", 6, "输出形式、设备和内容的选择"},
    {6, 3, "1*/1*/1*", 6, "处理过程设计、处理逻辑等基本概念"},
    {6, 4, "1*/1*/-", 4, "系统设计报告的主要内容和编写要求"},
    ownSection(7, 0),
    ownSection(7, 1),
    ownSection(7, 2),
    {7, 3, "2/3/-", 7, "（1）测试对象和目的"},
    {7, 4, "2/1*/2", 8, "（1）系统切换的任务"},
    ownSection(8, 0),
    ownSection(8, 1),
    ownSection(8, 2),
    {8, 3, "3/3/-", 8, "（1）系统维护的目的"},
    {8, 4, "2/1*/-", 5, "（1）系统运行管理制度的主要类型"},
};

const std::array<std::string_view, 3> Headings{"1、识记", "2、领会", "3、应用"};

// The items under each heading, as the form above writes them ("（1）" only
// where numbered).
std::string itemForm(const std::vector<std::string_view>& text) {
    std::string form;
    std::size_t line = 0;
    for (std::size_t h = 0; h < Headings.size(); ++h) {
        if (h > 0) form += "/";
        if (line >= text.size() || text[line] != Headings[h]) {
            form += "-";
            continue;
        }
        ++line;
        int items = 0;
        bool numbered = true;
        while (line < text.size() &&
               std::find(Headings.begin(), Headings.end(), text[line]) == Headings.end()) {
            ++items;
            const std::string number = "（" + std::to_string(items) + "）";
            numbered = numbered && text[line].starts_with(number);
            EXPECT_LE(length(text[line]), 36u) << text[line];
            ++line;
        }
        form += std::to_string(items) + (items == 1 && !numbered ? "*" : "");
        // Two or more items are always numbered.
        if (items > 1) {
            EXPECT_TRUE(numbered) << text[0] << " heading " << h;
        }
    }
    EXPECT_EQ(line, text.size()) << "headings out of order";
    return form;
}

TEST(SectionOverviews, TheFixedKeysInTheirOrderAndForm) {
    const auto overviews = sectionOverviews();
    ASSERT_GE(overviews.size(), std::size(FixedOverviews));
    for (std::size_t i = 0; i < std::size(FixedOverviews); ++i) {
        const OverviewForm& want = FixedOverviews[i];
        const SectionOverview& o = overviews[i];
        SCOPED_TRACE(std::to_string(want.chapter) + "," + std::to_string(want.section));
        EXPECT_EQ(o.chapterOption, want.chapter);
        EXPECT_EQ(o.listIndex, want.section);
        const auto text = lines(o.text);
        EXPECT_EQ(text.at(0), "1、识记");
        if (want.items == nullptr) continue;  // checked below
        EXPECT_EQ(static_cast<int>(text.size()), want.lines);
        EXPECT_EQ(text.at(1), want.firstItem);
        EXPECT_EQ(itemForm(text), want.items);
    }
    EXPECT_TRUE(overviews[0].text.ends_with("（4）马克思主义中国化理论成果的重要意义。"));
}

// Chapter options 1 to 8: every listed section has a text of its own in the
// form of chapter 0's; the keys past a chapter's last section are the ones
// pinned above.
TEST(SectionOverviews, EveryListedSectionOfOptionsOneToEightHasItsOwn) {
    const auto overviews = sectionOverviews();
    ASSERT_GE(overviews.size(), std::size(FixedOverviews));
    std::set<std::string_view> texts;
    for (std::size_t i = 0; i < std::size(FixedOverviews); ++i) {
        const OverviewForm& want = FixedOverviews[i];
        if (want.chapter == 0) continue;
        SCOPED_TRACE(std::to_string(want.chapter) + "," + std::to_string(want.section));
        const auto listed = chapterOutline()[std::size_t(want.chapter)].sections.size();
        EXPECT_EQ(want.items == nullptr, std::size_t(want.section) < listed);
        if (want.items != nullptr) continue;
        const std::string_view whole = overviews[i].text;
        EXPECT_TRUE(texts.insert(whole).second) << "shared with another section";
        EXPECT_FALSE(whole.ends_with("\r\n"));
        EXPECT_EQ(count(whole, "\n"), count(whole, "\r\n")) << "a bare line feed";
        const auto text = lines(whole);
        EXPECT_GE(text.size(), 4u);
        EXPECT_LE(text.size(), 19u);
        const std::string form = itemForm(text);
        // Every heading has items, and none follows an absent one.
        EXPECT_FALSE(form.starts_with("0") || form.find("/0") != std::string::npos) << form;
        for (std::size_t at = 0; at != std::string::npos;) {
            const auto next = form.find('/', at);
            EXPECT_NE(form.substr(at, next - at), "1") << "a single item numbered: " << form;
            at = next == std::string::npos ? next : next + 1;
        }
        const auto absent = form.find('-');
        EXPECT_TRUE(absent == std::string::npos ||
                    form.find_first_of("0123456789", absent) == std::string::npos)
            << form;
        for (std::string_view line : text) {
            if (std::find(Headings.begin(), Headings.end(), line) != Headings.end()) continue;
            EXPECT_TRUE(line.ends_with("。")) << line;
            EXPECT_GT(length(line), 4u) << line;
        }
    }
    EXPECT_EQ(texts.size(), 21u);
}

// The later chapters get one overview for each listed section, after the
// others, in the same form.
TEST(SectionOverviews, EverySectionOfTheLaterChaptersHasOne) {
    const auto overviews = sectionOverviews();
    ASSERT_EQ(overviews.size(), std::size(FixedOverviews) + 11);
    std::set<std::pair<int, int>> keys;
    for (const SectionOverview& o : overviews) {
        EXPECT_TRUE(keys.emplace(o.chapterOption, o.listIndex).second) << "key twice";
    }
    int i = static_cast<int>(std::size(FixedOverviews));
    for (int chapter = 9; chapter <= 13; ++chapter) {
        const int sections = static_cast<int>(chapterOutline()[chapter].sections.size());
        for (int section = 0; section < sections; ++section, ++i) {
            const SectionOverview& o = overviews[i];
            EXPECT_EQ(o.chapterOption, chapter);
            EXPECT_EQ(o.listIndex, section);
            const auto text = lines(o.text);
            EXPECT_EQ(text.at(0), "1、识记");
            EXPECT_GE(text.size(), 4u);
            EXPECT_LE(text.size(), 19u);
            itemForm(text);
        }
    }
}

}  // namespace

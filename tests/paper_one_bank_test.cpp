// Checks of the built-in English (I) paper: keys, option prefixes, analysis
// placeholders, the close passage and the layout of the multi-paragraph texts.
#include "exam/paper_one_bank.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using exam::PaperOneItem;
using exam::paperOneItems;
using exam::paperOnePassage;

// Number of Unicode code points in a UTF-8 text (continuation bytes skipped).
std::size_t codePoints(std::string_view text) {
    // Counts every byte whose top two bits are not 10; each UTF-8 code point has exactly one such
    // lead byte, so a three-byte Chinese character counts once.
    std::size_t count = 0;
    for (const char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's size, so a prefix longer than the text simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first because text.size() - suffix.size() would wrap around for a
    // longer suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Splits at CR LF; fails the test on a lone CR or LF.
std::vector<std::string_view> paragraphs(std::string_view text) {
    // Each CR must be followed by LF; a lone LF is reported but left inside the current paragraph.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "CR without LF at " << i;
            result.push_back(text.substr(start, i - start));
            // Skips the LF as well: start moves past both bytes and i steps one extra, so "a\r\nb"
            // gives "a" and "b".
            start = i + 2;
            ++i;
        } else if (text[i] == '\n') {
            ADD_FAILURE() << "LF without CR at " << i;
        }
    }
    // The text after the last CR LF is always pushed, so a trailing CR LF would yield an empty
    // last paragraph.
    result.push_back(text.substr(start));
    return result;
}

std::size_t leadingBlanks(std::string_view text) {
    const std::size_t pos = text.find_first_not_of(' ');
    // An empty or all-blank text counts every character as leading blank.
    return pos == std::string_view::npos ? text.size() : pos;
}

const PaperOneItem& item(int number) {
    // at() checks the index, so asking for a number past the bank's end fails loudly instead of
    // reading outside it.
    return paperOneItems().at(static_cast<std::size_t>(number));
}

// For example numberPrefix(36) gives "36.".
std::string numberPrefix(int number) { return std::to_string(number) + "."; }

// Slot 0 holds no item; question numbers index the bank directly from 1.
TEST(PaperOneBank, SlotZeroIsEmpty) {
    const PaperOneItem& zero = item(0);
    for (std::string_view field : {zero.questionText, zero.optionA, zero.optionB, zero.optionC,
                                   zero.optionD, zero.rightAnswer, zero.analysisText}) {
        EXPECT_TRUE(field.empty());
    }
}

TEST(PaperOneBank, ChoiceKeys) {
    // Character q - 1 is the key of question q, so question 1's key is "C"; the static_assert
    // guards the length of 35.
    constexpr std::string_view keys =
        "CBADCBBCCC"
        "DCABCBDCAA"
        "CABAD"
        "CACBB"
        "CCDBC";
    static_assert(keys.size() == 35);
    for (int q = 1; q <= 35; ++q) {
        EXPECT_EQ(item(q).rightAnswer, keys.substr(static_cast<std::size_t>(q - 1), 1))
            << "question " << q;
    }
}

TEST(PaperOneBank, WordKeys) {
    const std::array<std::string_view, 30> keys = {
        "square",  "precious", "pocket",   "pretend", "various",       "challenge",
        "perfect", "imagine",  "contain",  "heart",   "diameter",      "beach",
        "honest",  "insist",   "judge",    "least",   "message",       "omit",
        "lawyer",  "operate",  "is",       "brought", "be understood", "to be mailed",
        "seeing",  "accepted", "worrying", "frozen",  "better",        "did not have"};
    for (int q = 36; q <= 65; ++q) {
        // Word questions 36 to 65 map to keys[q - 36], so question 36's key is "square".
        EXPECT_EQ(item(q).rightAnswer, keys[static_cast<std::size_t>(q - 36)]) << "question " << q;
    }
}

// Every option of questions 1 to 35 starts with its full-width bracketed letter and has text after
// it; across all 140 options exactly 18 end in a blank, and question 29's option D has exactly one
// blank after its prefix.
TEST(PaperOneBank, OptionsCarryFullWidthLetterPrefixes) {
    int endingInBlank = 0;
    for (int q = 1; q <= 35; ++q) {
        const PaperOneItem& it = item(q);
        const std::array<std::string_view, 4> options = {it.optionA, it.optionB, it.optionC,
                                                         it.optionD};
        const std::array<std::string_view, 4> prefixes = {"（A）", "（B）", "（C）", "（D）"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(startsWith(options[i], prefixes[i])) << "question " << q << " option " << i;
            EXPECT_GT(options[i].size(), prefixes[i].size()) << "question " << q << " option " << i;
            if (endsWith(options[i], " ")) {
                ++endingInBlank;
            }
        }
    }
    EXPECT_EQ(endingInBlank, 18);
    EXPECT_TRUE(startsWith(item(29).optionD, "（D） "));
    EXPECT_FALSE(startsWith(item(29).optionD, "（D）  "));
}

TEST(PaperOneBank, WrittenQuestionsHaveNoOptionsOrAnalysis) {
    // Questions 36 to 71 are written answers: no options and no analysis, but each still has a
    // key.
    for (int q = 36; q <= 71; ++q) {
        const PaperOneItem& it = item(q);
        EXPECT_TRUE(it.optionA.empty() && it.optionB.empty() && it.optionC.empty() &&
                    it.optionD.empty() && it.analysisText.empty())
            << "question " << q;
        EXPECT_FALSE(it.rightAnswer.empty()) << "question " << q;
    }
}

TEST(PaperOneBank, AnalysisPlaceholders) {
    for (int q = 1; q <= 35; ++q) {
        // Most analyses hold just the default text; the listed questions differ by a trailing full
        // stop, an ASCII point, an ASCII colon or a leading blank, and the switch keeps those
        // exact texts.
        std::string_view expected = "解析：";
        switch (q) {
            case 1:
            case 33: expected = "解析：。"; break;
            case 3: expected = "解析：."; break;
            case 8: expected = " 解析:"; break;
            case 10:
            case 13:
            case 16:
            case 22:
            case 25:
            case 28: expected = " 解析："; break;
            default: break;
        }
        EXPECT_EQ(item(q).analysisText, expected) << "question " << q;
    }
}

TEST(PaperOneBank, QuestionNumbersAndBlanks) {
    for (int q = 1; q <= 70; ++q) {
        const std::string prefix = numberPrefix(q);
        const std::string_view text = item(q).questionText;
        // Questions 11 to 20 are only their number, since their gaps sit in the close passage
        // checked below.
        if (q >= 11 && q <= 20) {
            EXPECT_EQ(text, prefix);
            continue;
        }
        ASSERT_TRUE(startsWith(text, prefix)) << "question " << q;
        // Every other question puts its text directly after "N.", stays on one line, and for 1 to
        // 10 holds a " _____ " blank with a space on each side.
        EXPECT_NE(text.substr(prefix.size(), 1), " ") << "question " << q;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << "question " << q;
        if (q <= 10) {
            EXPECT_NE(text.find(" _____ "), std::string_view::npos) << "question " << q;
        }
    }
}

TEST(PaperOneBank, FixedTexts) {
    EXPECT_EQ(item(1).questionText,
              "1.Some people who are very intelligent and successful in their fields find _____ "
              "difficult to succeed in language learning.");
    EXPECT_EQ(item(1).optionA, "（A）them");
    // Option B of question 1 ends in two blanks and is one of the 18 options counted above.
    EXPECT_EQ(item(1).optionB, "（B）themselves  ");
    EXPECT_EQ(item(1).optionC, "（C）it");
    EXPECT_EQ(item(1).optionD, "（D）itself");
    EXPECT_EQ(item(36).questionText, "36.广场 n.  s_ _ _ _ _");
    EXPECT_EQ(item(56).questionText,
              "56.Sometimes information in the long-term memory ______(be) hard to remember. ");
}

// "N.<Chinese> <class>  <first letter>_ _ _": one "_" per letter after the first.
TEST(PaperOneBank, WordSpellingPatternFitsKey) {
    const std::array<std::string_view, 4> classes = {"n.", "v.", "adj.", "adv."};
    for (int q = 36; q <= 55; ++q) {
        const std::string_view key = item(q).rightAnswer;
        std::string_view text = item(q).questionText;
        ASSERT_FALSE(key.empty());
        // Builds the hint from the key: "square" gives "s_ _ _ _ _", matching "36.广场 n.  s_ _ _ _
        // _".
        std::string hint(1, key.front());
        for (std::size_t i = 1; i < key.size(); ++i) {
            hint += i == 1 ? "_" : " _";
        }
        ASSERT_TRUE(startsWith(text, numberPrefix(q))) << "question " << q;
        text.remove_prefix(numberPrefix(q).size());
        // The text must end in two blanks and the hint; removing hint.size() + 2 bytes then leaves
        // "广场 n." in the example.
        ASSERT_TRUE(endsWith(text, "  " + hint)) << "question " << q << ": " << text;
        text.remove_suffix(hint.size() + 2);

        // Splits at the first blank: the part before must be non-empty and all non-ASCII bytes,
        // the part after one of the four classes.
        const std::size_t blank = text.find(' ');
        ASSERT_NE(blank, std::string_view::npos) << "question " << q;
        const std::string_view meaning = text.substr(0, blank);
        const std::string_view wordClass = text.substr(blank + 1);
        EXPECT_FALSE(meaning.empty()) << "question " << q;
        for (const char ch : meaning) {
            EXPECT_GE(static_cast<unsigned char>(ch), 0x80) << "question " << q;
        }
        bool known = false;
        for (std::string_view c : classes) {
            known = known || wordClass == c;
        }
        EXPECT_TRUE(known) << "question " << q << ": class '" << wordClass << "'";
    }
}

TEST(PaperOneBank, WordFormSentencesNameTheBaseWord) {
    const std::array<std::string_view, 10> bases = {"be",   "bring",   "understand", "mail",
                                                    "see",  "accept",  "worry",      "freeze",
                                                    "good", "not have"};
    for (int q = 56; q <= 65; ++q) {
        // The marker is six underscores and the base word, e.g. "______(be)" for question 56; the
        // absence of seven underscores in a row keeps every blank exactly six long.
        const std::string marker =
            "______(" + std::string(bases[static_cast<std::size_t>(q - 56)]) + ")";
        const std::string_view text = item(q).questionText;
        EXPECT_NE(text.find(marker), std::string_view::npos) << "question " << q;
        EXPECT_EQ(text.find("_______"), std::string_view::npos) << "question " << q;
    }
}

// Keys use only lower-case ASCII letters and inner blanks, as in "did not have", so an answer can
// be compared without trimming or case folding.
TEST(PaperOneBank, WordAnswersAreLowerCaseWithoutOuterBlanks) {
    for (int q = 36; q <= 65; ++q) {
        const std::string_view key = item(q).rightAnswer;
        ASSERT_FALSE(key.empty());
        EXPECT_NE(key.front(), ' ') << "question " << q;
        EXPECT_NE(key.back(), ' ') << "question " << q;
        for (const char ch : key) {
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || ch == ' ') << "question " << q;
        }
    }
}

TEST(PaperOneBank, TranslationReferencesBeginAsGiven) {
    const std::array<std::string_view, 5> openings = {"It is more difficult", "It was said",
                                                      "His daughter would not", "It is not easy",
                                                      "How many of your friends"};
    // References for questions 66 to 70 begin with the given words and stay on one line.
    for (int q = 66; q <= 70; ++q) {
        const std::string_view answer = item(q).rightAnswer;
        EXPECT_TRUE(startsWith(answer, openings[static_cast<std::size_t>(q - 66)]))
            << "question " << q;
        EXPECT_EQ(answer.find_first_of("\r\n"), std::string_view::npos) << "question " << q;
    }
}

TEST(PaperOneBank, ClosePassage) {
    const std::string text = paperOnePassage(2);
    // Passage 2 is 1041 code points on a single line, starting with a four-blank indent.
    EXPECT_EQ(codePoints(text), 1041u);
    EXPECT_TRUE(
        startsWith(text, "    Fear and its companion pain are two of the most useful things"));
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::size_t from = 0;
    // Marks ___11___ to ___20___ must each occur once and in order: from moves past each mark
    // found, so the next must lie later.
    for (int gap = 11; gap <= 20; ++gap) {
        const std::string mark = "___" + std::to_string(gap) + "___";
        const std::size_t at = text.find(mark);
        ASSERT_NE(at, std::string::npos) << mark;
        EXPECT_GE(at, from) << mark;
        EXPECT_EQ(text.find(mark, at + 1), std::string::npos) << mark;
        from = at + mark.size();
    }
}

struct LongText {
    const char* name;
    std::string text;
    std::size_t paragraphCount;
    std::string_view opening;
    // Indent of every paragraph after the first; the first is always 4.
    std::size_t laterIndent;
};

TEST(PaperOneBank, MultiParagraphTexts) {
    // Passages 3 to 5 and both texts of question 71 are checked alike; paragraph counts and later
    // indents differ, e.g. passage three has 4 paragraphs indented 4 then 5.
    const std::vector<LongText> cases = {
        {"passage one", paperOnePassage(3), 3, "    The problem of leisure is new.", 4},
        {"passage two", paperOnePassage(4), 2, "    Each nation has its own peculiar character", 4},
        {"passage three", paperOnePassage(5), 4, "    The government may control prices", 5},
        {"part VII passage", std::string(item(71).questionText), 3,
         "    Many of the plants and animals from which our food comes", 5},
        {"part VII reference", std::string(item(71).rightAnswer), 3,
         "    作为我们食物来源的许多动物和植物，", 4},
    };
    for (const LongText& c : cases) {
        EXPECT_TRUE(startsWith(c.text, c.opening)) << c.name;
        // A final LF would make paragraphs() report a lone LF, and a final CR LF an empty last
        // paragraph.
        EXPECT_FALSE(endsWith(c.text, "\n")) << c.name;
        const std::vector<std::string_view> parts = paragraphs(c.text);
        ASSERT_EQ(parts.size(), c.paragraphCount) << c.name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::size_t indent = i == 0 ? 4 : c.laterIndent;
            EXPECT_EQ(leadingBlanks(parts[i]), indent) << c.name << " paragraph " << i + 1;
            // Each paragraph needs more than 40 characters beyond its indent and must not end in a
            // blank.
            EXPECT_GT(parts[i].size(), indent + 40) << c.name << " paragraph " << i + 1;
            EXPECT_FALSE(endsWith(parts[i], " ")) << c.name << " paragraph " << i + 1;
        }
    }
}

TEST(PaperOneBank, OtherPassageSlotsAreEmpty) {
    // Slots on either side of 2 to 5, including a negative one, give empty text rather than
    // failing.
    for (int slot : {-1, 0, 1, 6, 7, 10, 11}) {
        EXPECT_TRUE(paperOnePassage(slot).empty()) << "slot " << slot;
    }
}

}  // namespace

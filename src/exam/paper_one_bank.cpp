// The texts of the built-in English (I) paper "全真模拟考试试题(一)".
//
// Every text is stored exactly as the paper screens show it: paragraphs are
// joined by CR LF with none at the end, each paragraph opens with four blanks
// (five for the later paragraphs of passage three and of the part VII
// passage), and a few options end in blanks that belong to the paper's texts.
#include "exam/paper_one_bank.h"

namespace exam {

namespace {

// Questions 1 to 35: sentence or question, four options, key letter and the
// analysis placeholder.
constexpr PaperOneItem choice(std::string_view question, std::string_view a, std::string_view b,
                              std::string_view c, std::string_view d, std::string_view key,
                              std::string_view analysis) {
    // The seven views go positionally into the braced PaperOneItem, in the order the Form28 loader
    // reads them back: question text, options A to D, key letter, analysis. All seven are string
    // views, so swapping two arguments at a call site still compiles and puts, say, the key into
    // an option field. Being constexpr lets every call inside kItems be evaluated at compile time.
    return PaperOneItem{question, a, b, c, d, key, analysis};
}

// Questions 36 to 71: only the question text and the reference answer.
constexpr PaperOneItem written(std::string_view question, std::string_view answer) {
    // The four options and the analysis are left empty with {}. For numbers 36 to 71 the Form28
    // loader copies only questionText and rightAnswer, so these empty fields never reach the
    // question table, and a slot there keeps whatever an earlier quiz left in its options.
    return PaperOneItem{question, {}, {}, {}, {}, answer, {}};
}

// The close passage, kept in two pieces that are joined without a break.
constexpr std::string_view kClosePieceOne =
    "    Fear and its companion pain are two of the most useful things that men and animals "
    "possess, if they are properly used. If fire did not hurt when it burned, children would "
    "play with it ___11___ their hands were badly burned. Similarly, if there were pain but no "
    "fear, a child would burn itself again and ___12___, because nothing would warn it to keep "
    "away from the fire. Pain warns us that something is wrong, ___13___ fear tells us to keep "
    "away from what caused it. A man who feels no fear at all is not brave but ___14___. Pain "
    "is also often the first sign of illness: it sends a sick man to the doctor, who can then "
    "___15___ the cause in time. ";

// Continues the close passage from blank ___16___ to ___20___. paperOnePassage(2) appends it
// directly to kClosePieceOne, which ends in "in time. " with its trailing blank. The joined text
// therefore reads "...in time. Without pain..." as one paragraph, with no CR LF between the
// pieces. Each ___n___ marker belongs to question n, whose item holds only its number, for example
// "16.", and four one-word options.
constexpr std::string_view kClosePieceTwo =
    "Without pain, an illness might not be ___16___ until it was too late to cure it. Fear, "
    "too, is useful when it makes us ___17___: a driver who fears an accident drives slowly on "
    "icy roads. But too much fear makes people ___18___ to act at all, and a frightened person "
    "often makes mistakes he would never make ___19___. The wise man does not try to get rid "
    "of fear, but learns to ___20___ it.";

// The first reading passage, returned for passage-table slot 3 and written by the loader after
// question 20, before questions 21 to 25. Its three paragraphs give two CR LF pairs.
constexpr std::string_view kPassageOne =
    "    The problem of leisure is new. In the past, most people worked from morning till night, "
    "six days a week, and had little time or energy left for anything else. Only the rich could "
    "afford to spend their days in sport, travel or the arts. Today machines do much of the hard "
    "work that people once did by hand, and the working week has become shorter and shorter. As "
    "a result, ordinary men and women have more free time than ever before.\r\n"
    "    This change has brought a new question: how should people use their free hours? Some "
    "spend them sitting in front of the television or sleeping late at weekends. Such people are "
    "often bored, and some of them even say that they are happier at work than at home. Others "
    "take up hobbies, join clubs, study at evening classes or help their neighbours. They find "
    "that free time, if it is used well, can make life richer and more interesting.\r\n"
    "    Many people believe that schools should help to solve this problem. In their opinion, "
    "schools ought to teach young people not only how to earn a living but also how to enjoy "
    "their leisure. A boy or girl who has learned to love music, reading or sport at school will "
    "never be at a loss when the working day is over.";

// The second reading passage, returned for slot 4 and written before questions 26 to 30. Its two
// paragraphs are joined by a single CR LF.
constexpr std::string_view kPassageTwo =
    "    Each nation has its own peculiar character, which makes it different from other "
    "nations. This character is formed slowly, over hundreds of years, by the country's history, "
    "its climate, its religion and the way its people earn their living. Foreigners often notice "
    "it at once, while the people of the nation themselves, who have lived with it all their "
    "lives, hardly know that it exists, just as we do not notice the accent of our own speech. "
    "The English, for example, are said to be reserved: they do not talk to strangers on "
    "trains, and they seldom show their feelings in public. The Americans, on the other hand, "
    "are said to be open and friendly and quick to start a conversation with anyone they "
    "meet.\r\n"
    "    We should be careful, however, not to believe such descriptions too easily. A nation "
    "is made up of millions of people, and no two of them are exactly alike. There are shy "
    "Americans and talkative Englishmen. Opinions about national character are often based on "
    "a few meetings with foreigners or on stories in books and films. They may contain some "
    "truth, but they can never tell us what a particular person is like. The only way to know "
    "a man is to know him as a person, not as a member of a nation.";

// The third reading passage, returned for slot 5 and written before questions 31 to 35. Its first
// paragraph lists the ways a government may control prices: a highest price, a lowest price, and
// buying cheap to sell dear. Raising taxes is not among them, which is why question 31 has key C.
constexpr std::string_view kPassageThree =
    "    The government may control prices in several ways. It may fix the highest price at "
    "which a thing can be sold, or the lowest price that must be paid for it. It may also buy "
    "goods when they are cheap and sell them when they are dear, so that prices do not rise or "
    "fall too sharply.\r\n"
    "     Why should a government want to control prices at all? In a free market, prices are "
    "set by supply and demand. When a thing is scarce and many people want it, its price goes "
    "up; when there is plenty of it, its price comes down. Usually this works well. But in "
    "times of war, bad harvests or other troubles, the prices of food and other necessities may "
    "rise so high that poor families can no longer afford them.\r\n"
    "     In such times the government may fix a highest price for bread, rice or fuel. This "
    "protects the poor, but it has its dangers. If the fixed price is too low, farmers and "
    "factories may produce less, because they can no longer make a profit. Then the goods "
    "become even scarcer, and people have to stand in long lines to buy them, or buy them "
    "secretly at much higher prices.\r\n"
    "     For this reason, most economists believe that price control should be used only for a "
    "short time and only when it is really necessary. In normal times, they say, the best way "
    "to keep prices steady is to encourage people to produce more, not to order them to sell "
    "for less.";

// Part VII's passage does not go to the passage table. It is item 71's question text, so the
// loader writes it to questionTable[71].questionText. Its three paragraphs match the three of the
// reference translation below.
constexpr std::string_view kTranslationPassage =
    "    Many of the plants and animals from which our food comes were once wild. Thousands of "
    "years ago, people gathered seeds, fruits and roots, and hunted wild animals for meat. Over "
    "a long period of time they learned to grow the plants that gave the most food and to keep "
    "the animals that were the easiest to tame.\r\n"
    "     Wheat, rice and corn were among the first plants to be grown by farmers, and today "
    "they feed more people than any other crop in the world. Cattle, sheep, pigs and chickens "
    "were tamed in the same way. They give us not only meat but also milk, eggs, wool and "
    "leather.\r\n"
    "     As the number of people on the earth keeps growing, scientists are trying to find new "
    "kinds of food. Some of them are studying plants that grow in the sea; others are looking "
    "for ways to make crops produce more food on less land. Perhaps one day some of our food "
    "will come from plants and animals that nobody eats today.";

// Item 71's reference answer, copied to questionTable[71].rightAnswer. It has three paragraphs
// joined by CR LF, each opening with four blanks, paragraph for paragraph with the English
// passage.
constexpr std::string_view kTranslationReference =
    "    作为我们食物来源的许多动物和植物，过去都是野生的。"
    "几千年前，人们采集种子、果实和根茎，并猎捕野兽获取肉食。"
    "经过很长一段时间，他们学会了种植能提供最多食物的植物，饲养最容易驯服的动物。\r\n"
    "    小麦、水稻和玉米是最早由农民种植的一批植物，"
    "如今它们养活的人比世界上任何其他农作物都多。"
    "牛、羊、猪和鸡也是以同样的方式驯化的。"
    "它们不仅为我们提供肉，而且提供奶、蛋、羊毛和皮革。\r\n"
    "    随着地球上人口的不断增长，科学家们正在设法寻找新的食物种类。"
    "他们有的在研究生长在海洋里的植物，"
    "有的在寻找办法，让农作物在更少的土地上生产出更多的粮食。"
    "也许有一天，我们的一部分食物将来自今天还没有人吃的动物和植物。";

// The table is indexed by question number. Slot 0 is a default item the loader never reads, since
// it starts at 1, so items[k] is question k. Slots 1 to 35 are choice questions: 10 vocabulary, 10
// close and 15 reading. Then come 36 to 55 spelling, 56 to 65 word form, 66 to 70 Chinese to
// English, and 71 the part VII passage. That gives 1+35+20+10+5+1 = 72 entries, the array size and
// the loader's top index 71. A surplus entry fails to compile, and a missing one leaves the last
// slot an empty item. A spelling prompt shows the first letter plus one blank per remaining
// letter: "s_ _ _ _ _" is six letters, square.
constexpr std::array<PaperOneItem, 72> kItems = {
    PaperOneItem{},

    // I. Vocabulary and structure
    choice("1.Some people who are very intelligent and successful in their fields find _____ "
           "difficult to succeed in language learning.",
           "（A）them", "（B）themselves  ", "（C）it", "（D）itself", "C", "解析：。"),
    choice("2.The teacher, together with his students, _____ visiting the museum when the fire "
           "broke out.",
           "（A）were ", "（B）was", "（C）are", "（D）is", "B", "解析："),
    choice("3.Hardly had he arrived at the station _____ the train started.", "（A）when",
           "（B）than", "（C）then ", "（D）while", "A", "解析：."),
    choice("4.It is high time that we _____ something to protect the environment.", "（A）do",
           "（B）will do  ", "（C）have done", "（D）did", "D", "解析："),
    choice("5.The number of students in our college _____ increased greatly since 1990.",
           "（A）have", "（B）had", "（C）has", "（D）are ", "C", "解析："),
    choice("6.The meeting has been _____ until next Monday because the manager is ill.",
           "（A）put up ", "（B）put off", "（C）put out", "（D）put on", "B", "解析："),
    choice("7.He is used to _____ up early in the morning, so he is never late for work.",
           "（A）get", "（B）getting", "（C）got ", "（D）have got", "B", "解析："),
    choice("8.Neither Tom nor his brothers _____ interested in playing football.", "（A）is",
           "（B）was", "（C）are", "（D）has been", "C", " 解析:"),
    choice("9.This is the house _____ Lu Xun once lived.", "（A）which", "（B）that ", "（C）where",
           "（D）what", "C", "解析："),
    choice("10.Would you mind _____ the window? It is rather cold in here.", "（A）to close",
           "（B）close", "（C）closing", "（D）to closing  ", "C", " 解析："),

    // II. Close test (the passage is slot 2 of the passage table)
    choice("11.", "（A）because", "（B）since", "（C）unless", "（D）until", "D", "解析："),
    choice("12.", "（A）more ", "（B）once", "（C）again", "（D）ever", "C", "解析："),
    choice("13.", "（A）and", "（B）unless", "（C）because", "（D）or", "A", " 解析："),
    choice("14.", "（A）clever", "（B）foolish", "（C）careful ", "（D）strong", "B", "解析："),
    choice("15.", "（A）hide", "（B）increase", "（C）discover", "（D）forget", "C", "解析："),
    choice("16.", "（A）cured", "（B）noticed", "（C）caused", "（D）spread", "B", " 解析："),
    choice("17.", "（A）brave", "（B）angry  ", "（C）lazy", "（D）careful", "D", "解析："),
    choice("18.", "（A）willing", "（B）eager", "（C）unable", "（D）ready", "C", "解析："),
    choice("19.", "（A）otherwise", "（B）therefore", "（C）however", "（D）besides ", "A",
           "解析："),
    choice("20.", "（A）control", "（B）increase", "（C）show", "（D）forget", "A", "解析："),

    // III. Reading comprehension, passage one (slot 3)
    choice("21.According to the passage, in the past _____.",
           "（A）people had more free time than they have today",
           "（B）ordinary people spent much of their time in sport and travel ",
           "（C）only the rich had enough time for sport, travel or the arts",
           "（D）people worked only a few hours a day", "C", "解析："),
    choice("22.Why do people today have more free time than before?",
           "（A）Because machines do much of the hard work.",
           "（B）Because people earn more money than before.",
           "（C）Because schools teach them how to use it.",
           "（D）Because they are more interested in hobbies.", "A", " 解析："),
    choice("23.People who spend their free time watching television or sleeping late _____.",
           "（A）are usually happier than others", "（B）are often bored",
           "（C）always help their neighbours", "（D）are happier at home than at work", "B",
           "解析："),
    choice("24.The writer thinks that free time _____.",
           "（A）can make life richer if it is used well", "（B）is a problem only for the rich",
           "（C）should be spent at work  ", "（D）is of little use to ordinary people", "A",
           "解析："),
    choice("25.What is the main idea of the last paragraph?",
           "（A）Schools should only teach students how to earn a living.",
           "（B）Young people do not like music or sport.",
           "（C）Leisure is more important than work.",
           "（D）Schools should help young people learn to enjoy their leisure.", "D", " 解析："),

    // Passage two (slot 4)
    choice("26.According to the passage, the character of a nation is formed _____.",
           "（A）in a few years by its government ", "（B）by the opinions of foreigners",
           "（C）slowly by its history, climate, religion and way of life",
           "（D）mainly by the books and films it produces", "C", "解析："),
    choice("27.Why do the people of a nation hardly notice their own national character?",
           "（A）Because they are too used to it to notice it.",
           "（B）Because they seldom meet foreigners.",
           "（C）Because their character changes very quickly.",
           "（D）Because they do not like to talk about it.", "A", "解析："),
    choice("28.The English are said to _____.", "（A）talk freely to strangers on trains",
           "（B）be quick to start a conversation", "（C）seldom show their feelings in public",
           "（D）be open and friendly", "C", " 解析："),
    choice("29.The writer mentions \"shy Americans and talkative Englishmen\" to show that _____.",
           "（A）Americans are shyer than the English",
           "（B）not everyone in a nation fits its national character",
           "（C）the English have changed their character",
           "（D） national character does not exist at all", "B", "解析："),
    choice("30.What is the writer's main advice?",
           "（A）We should learn about a nation from books and films.",
           "（B）We should judge a person as an individual, not by his nationality.",
           "（C）We should avoid talking to foreigners.",
           "（D）We should form our opinion of a nation from a few meetings with its people.", "B",
           "解析："),

    // Passage three (slot 5)
    choice("31.Which of the following is NOT mentioned as a way in which the government may "
           "control prices?",
           "（A）Fixing the highest price of goods.", "（B）Fixing the lowest price of goods.",
           "（C）Raising taxes on goods.",
           "（D）Buying goods when they are cheap and selling them when they are dear. ", "C",
           "解析："),
    choice("32.In a free market, the price of a thing goes up when _____.",
           "（A）the government fixes it", "（B）there is plenty of it",
           "（C）it is scarce and many people want it", "（D）farmers produce more of it", "C",
           "解析："),
    choice("33.A government may fix a highest price for food when _____.",
           "（A）there is too much food in the market", "（B）farmers want to make more profit",
           "（C）prices are steady",
           "（D）prices rise so high that poor families cannot afford food", "D", "解析：。"),
    choice("34.If the fixed price is too low, _____.", "（A）farmers will produce more",
           "（B）goods may become even scarcer", "（C）poor families will have more to eat",
           "（D）there will be no secret selling", "B", "解析："),
    choice("35.According to most economists, the best way to keep prices steady in normal "
           "times is to _____.",
           "（A）fix the prices of all goods", "（B）order factories to sell for less  ",
           "（C）encourage people to produce more", "（D）buy all the goods in the market", "C",
           "解析："),

    // IV. Word spelling
    written("36.广场 n.  s_ _ _ _ _", "square"),
    written("37.珍贵的 adj.  p_ _ _ _ _ _ _", "precious"),
    written("38.口袋 n.  p_ _ _ _ _", "pocket"),
    written("39.假装 v.  p_ _ _ _ _ _", "pretend"),
    written("40.各种各样的 adj.  v_ _ _ _ _ _", "various"),
    written("41.挑战 n.  c_ _ _ _ _ _ _ _", "challenge"),
    written("42.完美的 adj.  p_ _ _ _ _ _", "perfect"),
    written("43.想象 v.  i_ _ _ _ _ _", "imagine"),
    written("44.包含 v.  c_ _ _ _ _ _", "contain"),
    written("45.心脏 n.  h_ _ _ _", "heart"),
    written("46.直径 n.  d_ _ _ _ _ _ _", "diameter"),
    written("47.海滩 n.  b_ _ _ _", "beach"),
    written("48.诚实的 adj.  h_ _ _ _ _", "honest"),
    written("49.坚持 v.  i_ _ _ _ _", "insist"),
    written("50.法官 n.  j_ _ _ _", "judge"),
    written("51.最少的 adj.  l_ _ _ _", "least"),
    written("52.口信 n.  m_ _ _ _ _ _", "message"),
    written("53.省略 v.  o_ _ _", "omit"),
    written("54.律师 n.  l_ _ _ _ _", "lawyer"),
    written("55.操作 v.  o_ _ _ _ _ _", "operate"),

    // V. Word form
    written("56.Sometimes information in the long-term memory ______(be) hard to remember. ", "is"),
    written("57.The little girl was ______(bring) up by her grandparents in a small village.",
            "brought"),
    written("58.If you speak too fast in class, what you say will not ______(understand) by "
            "your students.",
            "be understood"),
    written("59.The secretary has arranged for the documents ______(mail) to the head office "
            "tomorrow.",
            "to be mailed"),
    written("60.I am looking forward to ______(see) you again soon.", "seeing"),
    written("61.His suggestion was ______(accept) by the committee at yesterday's meeting.",
            "accepted"),
    written("62.It is no use ______(worry) about things that you cannot change.", "worrying"),
    written("63.Mother always keeps some ______(freeze) meat in the refrigerator.", "frozen"),
    written("64.The second plan is much ______(good) than the first one.", "better"),
    written("65.If I ______(not have) so much work to do, I would go to the party with you.",
            "did not have"),

    // VI. Translation from Chinese into English
    written("66.对我来说，用英语写作比用英语说话更难。",
            "It is more difficult for me to write in English than to speak in English."),
    written("67.当时据说这座桥将在一年之内建成。",
            "It was said at that time that the bridge would be completed within a year."),
    written("68.他的女儿不肯接受别人的帮助，坚持要自己完成这项工作。",
            "His daughter would not accept help from others and insisted on finishing the work "
            "by herself."),
    written("69.在短时间内掌握一门外语是不容易的。",
            "It is not easy to master a foreign language in a short time."),
    written("70.你的朋友中有多少人去过长城？",
            "How many of your friends have been to the Great Wall?"),

    // VII. Translation from English into Chinese
    written(kTranslationPassage, kTranslationReference),
};

}  // namespace

// Returns a reference to the constexpr table, which has static storage, so a caller can keep the
// reference for the whole program without copying the 72 items. The loader indexes it from 1 to 71
// with std::array's unchecked operator[], so those indices must stay inside the fixed size.
const std::array<PaperOneItem, 72>& paperOneItems() { return kItems; }

// Builds the text for one passage-table slot as a fresh std::string. Only slots 2 to 5 have text:
// 2 is the close passage for questions 11 to 20, and 3 to 5 are the reading passages for 21 to 25,
// 26 to 30 and 31 to 35. The loader calls it in the order 2, 3, 4, 5, each time just before the
// first question that uses that passage.
std::string paperOnePassage(int slot) {
    // Each case returns its own string, so no case falls through into the next.
    switch (slot) {
        // The close passage is the only one stored in two pieces, so it alone is assembled at run
        // time. The braces give the local string a scope of its own inside the switch.
        case 2: {
            // Piece one is copied first and piece two is appended after it, so the result's length
            // is the two lengths added, with no separator between them.
            std::string text(kClosePieceOne);
            text += kClosePieceTwo;
            return text;
        }
        // Building a std::string from the view copies the characters out of the constant, so the
        // caller owns text it may change freely.
        case 3: return std::string(kPassageOne);
        case 4: return std::string(kPassageTwo);
        case 5: return std::string(kPassageThree);
        // Any other slot, for example 0, 1 or a negative number, yields an empty string rather
        // than an error. A caller that stored it in a passage slot would put empty text there.
        default: return {};
    }
}

}  // namespace exam

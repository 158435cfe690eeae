#include "practice/chapter_outline.h"

namespace practice {

namespace {

constexpr std::string_view Chapter0[]{"马克思主义中国化的历史进程", "毛泽东思想", "邓小平理论",
                                      "“三个代表”重要思想", "科学发展观"};
constexpr std::string_view Chapter1[]{"实事求是思想路线的形成和发展",
                                      "实事求是思想路线的基本内容和重要意义",
                                      "坚定不移地贯彻实事求是思想路线"};
constexpr std::string_view Chapter2[]{"新民主主义革命的理论与经验", "社会主义改造的理论与经验"};
constexpr std::string_view Chapter3[]{"中国特色社会主义建设道路的初步探索", "社会主义本质",
                                      "社会主义的根本任务"};
constexpr std::string_view Chapter4[]{"社会主义初级阶段理论", "社会主义初级阶段的基本路线",
                                      "社会主义初级阶段的基本纲领"};
constexpr std::string_view Chapter5[]{"改革是决定中国命运的关键抉择",
                                      "对外开放是我国一项长期的基本国策"};
constexpr std::string_view Chapter6[]{"我国社会主义初级阶段的发展战略", "促进经济又好又快发展"};
constexpr std::string_view Chapter7[]{"社会主义初级阶段的基本经济制度", "社会主义市场经济体制",
                                      "社会主义初级阶段的分配制度"};
// One ordinary blank between the two phrases of the last title.
constexpr std::string_view Chapter8[]{"坚持和完善中国特色社会主义的民主政治制度",
                                      "建设社会主义政治文明", "依法治国 建设社会主义法治国家"};
constexpr std::string_view Chapter9[]{"发展社会主义先进文化", "建设社会主义核心价值体系",
                                      "加强思想道德建设和教育科学文化建设"};
constexpr std::string_view Chapter10[]{"构建社会主义和谐社会的科学内涵和重要意义",
                                       "构建社会主义和谐社会的指导思想、基本原则和目标任务"};
constexpr std::string_view Chapter11[]{"实现祖国完全统一是中华民族的根本利益",
                                       "“和平统一、一国两制”构想的形成和发展"};
constexpr std::string_view Chapter12[]{"国际形势的发展及特点", "独立自主的和平外交政策"};
constexpr std::string_view Chapter13[]{"中国特色社会主义事业的依靠力量",
                                       "中国特色社会主义事业的领导核心"};

}  // namespace

const std::array<Chapter, ChapterCount>& chapterOutline() {
    static constexpr std::array<Chapter, ChapterCount> outline{{
        {"马克思主义中国化的历史进程和理论成果", Chapter0},
        {"马克思主义中国化理论成果的精髓", Chapter1},
        {"新民主主义革命和社会主义改造的理论", Chapter2},
        {"社会主义本质和根本任务", Chapter3},
        {"社会主义初级阶段及其基本路线和基本纲领", Chapter4},
        {"社会主义改革和对外开放", Chapter5},
        {"社会主义初级阶段的发展战略", Chapter6},
        {"建设中国特色社会主义经济", Chapter7},
        {"建设中国特色社会主义政治", Chapter8},
        {"建设中国特色社会主义文化", Chapter9},
        {"构建社会主义和谐社会", Chapter10},
        {"祖国完全统一的战略构想", Chapter11},
        {"国际战略和外交政策", Chapter12},
        {"中国特色社会主义事业的依靠力量和领导核心", Chapter13},
    }};
    return outline;
}

}  // namespace practice

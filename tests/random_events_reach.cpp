/*
 * Works out the places that lie deep on the learner's roads, keeps count of what runs reached of
 * them, and judges which controls pull the learner towards them. The figure windows come from the
 * practice figure list. Which chapters and sections hold figures comes from the essay and
 * short-answer banks. The reachable paper handlers come from a throwaway headless program that
 * shows the second paper screen once. Each of these lists is built on first call and cached in a
 * function-local static. placesStillToSee turns a DeepReach into the captions that still draw, and
 * draws and drawsOn test controls and items against them. DeepReach merges, reports, saves and
 * reloads what seeds reached.
 */
#include "random_events_reach.h"

#include <utility>

#include "catalog/catalog.h"
#include "exam/shared/headless_platform.h"
#include "practice/short_answer_bank.h"
#include "practice/written_answer.h"

namespace exam::random_events {

namespace {

const char* eventName(EventKind kind) {
    switch (kind) {
        case EventKind::Click: return "Click";
        case EventKind::MouseDown: return "MouseDown";
        case EventKind::Timer: return "Timer";
    }
    // Reached only for a value outside the three listed kinds.
    return "?";
}

}  // namespace

std::string handlerName(const std::string& screen, const std::string& control, EventKind kind) {
    // Gives keys such as "Form27.Command2 Click". These keys hold a blank, which is why load reads
    // each name as the rest of its line.
    return screen + "." + control + " " + eventName(kind);
}

const std::set<std::string>& figureWindows() {
    // A set drops duplicate window names and sorts them, and missing() and print() list windows in
    // that sorted order.
    static const std::set<std::string> names = [] {
        std::set<std::string> n;
        for (const auto& w : practice::figureWindows()) n.insert(w.name);
        return n;
    }();
    return names;
}

bool isFigureWindow(const std::string& screen) { return figureWindows().count(screen) > 0; }

bool opensFigures(const std::string& buttonCaption) {
    return buttonCaption == "图示" || buttonCaption == "答案";
}

namespace {

// The road to the figures: the practice menu's written-answer entry, the
// written drills, then step and ask.
const std::set<std::string, std::less<>> kRoadCaptions{"简答论述", "简答题", "论述题",
                                                       "下一题",   "图示",   "答案"};

// A chapter's section and the figure windows its questions open.
struct FiguredPlace {
    std::string chapter;
    std::string section;
    std::vector<std::string> windows;
};

void addFigures(std::vector<std::string>& windows, const practice::EssayRow& row) {
    // Only rows of kind Figures add windows, and a picture for which figureWindowName gives an
    // empty name adds nothing.
    if (row.kind != practice::EssayRow::Figures) return;
    for (std::string_view picture : row.figures) {
        if (const std::string w = practice::figureWindowName(picture); !w.empty())
            windows.push_back(w);
    }
}

const std::vector<FiguredPlace>& figuredPlaces() {
    // Each essay section gets one entry, and only if its figure or key rows name a window. Each
    // short-answer question whose answer is SeeFigureAnswer adds its own entry, so a section can
    // appear more than once; placesStillToSee folds such repeats into a set.
    static const std::vector<FiguredPlace> places = [] {
        std::vector<FiguredPlace> p;
        for (const auto& s : practice::essayBank()) {
            FiguredPlace place{std::string(s.chapter), std::string(s.section), {}};
            for (const auto& q : s.questions) {
                addFigures(place.windows, q.figureRow);
                addFigures(place.windows, q.keyRow);
            }
            if (!place.windows.empty()) p.push_back(std::move(place));
        }
        for (const auto& s : practice::shortAnswerBank()) {
            for (const auto& q : s.questions) {
                if (q.answer == practice::SeeFigureAnswer) {
                    p.push_back({std::string(s.chapter),
                                 std::string(s.section),
                                 {practice::ShortAnswerFigureWindow}});
                }
            }
        }
        return p;
    }();
    return places;
}

}  // namespace

Places placesStillToSee(const DeepReach& reach) {
    Places places;
    // One unopened window keeps both its chapter and its section drawing. For example, with
    // windows A and B of a section, opening only A still inserts both names, and the break stops
    // at B.
    for (const FiguredPlace& p : figuredPlaces()) {
        for (const auto& w : p.windows) {
            if (!reach.figuresOpened.count(w)) {
                places.insert(p.chapter);
                places.insert(p.section);
                break;
            }
        }
    }
    return places;
}

// With every figure seen, nothing draws: the learner goes back to trying
// everything alike.
bool drawsOn(const std::string& caption, const Places& places) {
    // The road captions draw only while some figured place is still unseen, so an empty set turns
    // all drawing off.
    return !places.empty() && (kRoadCaptions.count(caption) > 0 || places.count(caption) > 0);
}

bool draws(const Control& c, const Places& places) {
    switch (c.kind()) {
        case ControlKind::ListBox:
        case ControlKind::ComboBox: {
            // A combo box shows its text. A list box shows the item at listIndex, or its text when
            // the index is out of range, such as -1.
            const bool listed = c.listIndex >= 0 && c.listIndex < static_cast<int>(c.items.size());
            const std::string& shown = c.kind() == ControlKind::ComboBox ? c.text
                                       : listed ? c.items[static_cast<std::size_t>(c.listIndex)]
                                                : c.text;
            // A written drill's type box: the learner is where it wanted to be.
            if (kRoadCaptions.count(shown)) return false;
            // The item already shown is skipped, because picking it again would not move the
            // learner anywhere.
            for (const auto& item : c.items) {
                if (item != shown && drawsOn(item, places)) return true;
            }
            return false;
        }
        // An option button that is already chosen would only put the learner back where it stands.
        case ControlKind::OptionButton: return !c.optionValue && drawsOn(c.text, places);
        case ControlKind::TextBox: return false;
        default: return drawsOn(c.text, places);
    }
}

// Read from the screen as it stands on view, so that a control the design
// hides or disables does not count.
const std::vector<std::string>& reachablePaperHandlers() {
    // Runs once per process on its own program, so the live runs' programs never affect it. Timer
    // handlers are left out, as no learner sets them off. The break keeps a handler once even when
    // several controls share its name.
    static const std::vector<std::string> handlers = [] {
        HeadlessPlatform platform;
        Program program(platform);
        catalog::registerAllScreens(program);
        Screen& paper = program.screen(SecondPaperScreen);
        program.runCode([&] { paper.Show(); });
        std::vector<std::string> out;
        for (const auto& [control, kind] : paper.handledEvents()) {
            if (kind == EventKind::Timer) continue;
            for (const auto& c : paper.controls()) {
                if (c.name() == control && paper.usable(c)) {
                    out.push_back(handlerName(paper.name(), control, kind));
                    break;
                }
            }
        }
        return out;
    }();
    return handlers;
}

void DeepReach::add(const DeepReach& other) {
    // Figures merge as a union, while handler counts add up, so merging two seeds that each ran a
    // handler twice gives 4.
    figuresOpened.insert(other.figuresOpened.begin(), other.figuresOpened.end());
    for (const auto& [name, n] : other.handlersRun) handlersRun[name] += n;
}

std::vector<std::string> DeepReach::missing() const {
    std::vector<std::string> out;
    // Figure windows come first, then handlers, each in its list's order.
    for (const auto& name : figureWindows()) {
        if (!figuresOpened.count(name)) out.push_back("figure window " + name);
    }
    for (const auto& h : reachablePaperHandlers()) {
        if (!handlersRun.count(h)) out.push_back("handler [" + h + "]");
    }
    return out;
}

void DeepReach::print(std::ostream& out) const {
    out << "  figure windows opened by their own \"图示\" or \"答案\" on the learner's roads:\n";
    for (const auto& name : figureWindows()) {
        out << "    " << name << ": "
            << (figuresOpened.count(name) ? "reached by the learner's road" : "NEVER REACHED")
            << "\n";
    }
    out << "  handlers of " << SecondPaperScreen
        << " a learner can reach, on the learner's roads:\n";
    for (const auto& h : reachablePaperHandlers()) {
        const auto it = handlersRun.find(h);
        out << "    [" << h << "]: "
            << (it != handlersRun.end() ? "ran " + std::to_string(it->second) + " times"
                                        : std::string("NEVER RAN"))
            << "\n";
    }
}

}  // namespace exam::random_events

namespace exam::random_events {

// "figure NAME" and "handler COUNT NAME" lines; names hold blanks.
void DeepReach::save(std::ostream& out) const {
    // The count comes before the name because the name may hold blanks and runs to the end of the
    // line.
    for (const auto& name : figuresOpened) out << "figure " << name << "\n";
    for (const auto& [name, n] : handlersRun) out << "handler " << n << " " << name << "\n";
}

void DeepReach::load(std::istream& in) {
    std::string word;
    // Adds to what is already held rather than replacing it, so loading each seed's file in turn
    // sums them. For example, "handler 3 Form27.Command2 Click" adds 3 to that name.
    while (in >> word) {
        std::string name;
        if (word == "figure") {
            std::getline(in >> std::ws, name);
            figuresOpened.insert(name);
        } else if (word == "handler") {
            long n = 0;
            in >> n;
            std::getline(in >> std::ws, name);
            handlersRun[name] += n;
        } else {
            // Any other first word skips the rest of its line.
            std::getline(in, name);  // a line of a later format
        }
    }
}

}  // namespace exam::random_events

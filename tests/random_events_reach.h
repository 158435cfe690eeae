#pragma once
// The places that lie deep on the learner's roads, which the random-event
// tester must reach there and not only by code: every figure window, opened
// by its own "图示" or "答案" button, and every handler of the second paper
// screen that a learner can set off. Most runs pass these places by, so a
// long run that never reached one of them proves nothing about it.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "exam/shared/program.h"

namespace exam::random_events {

// The second paper screen: it opens only for paper names that are typed.
inline constexpr const char* SecondPaperScreen = "Form27";

// "Form27.Command2 Click": how handlers are named in the tester's reports.
std::string handlerName(const std::string& screen, const std::string& control, EventKind kind);

// Every figure window of the program.
const std::set<std::string>& figureWindows();
bool isFigureWindow(const std::string& screen);
// The captions of the buttons that open figure windows.
bool opensFigures(const std::string& buttonCaption);

// The second paper screen's handlers whose controls a learner can use once
// the screen is on view: a handler of a control hidden or disabled for good
// is out of the learner's reach.
const std::vector<std::string>& reachablePaperHandlers();

// What the runs on the learner's roads reached of these places.
struct DeepReach {
    std::set<std::string> figuresOpened;      // by their own button
    std::map<std::string, long> handlersRun;  // on the learner's roads

    void add(const DeepReach& other);
    // What is still missing, each as its report line names it.
    std::vector<std::string> missing() const;
    // A line a figure window and a line a paper handler.
    void print(std::ostream& out) const;

    // What one seed reached, kept for the check over all seeds of a long
    // run, whose seeds run in processes of their own.
    void save(std::ostream& out) const;
    void load(std::istream& in);
};

// What draws the learner towards the figures, by what a control or an item
// reads: the practice menu's written-answer entry, the two written drills,
// their "下一题", "图示" and "答案", and the chapters and sections whose
// figure windows it has not yet opened on its roads (a learner goes where
// there is still something to see). A learner on its way chooses these more
// often than the rest.
using Places = std::set<std::string, std::less<>>;
Places placesStillToSee(const DeepReach& reach);
bool drawsOn(const std::string& caption, const Places& places);
// A control draws by its caption, an option button only while it is not
// chosen (the learner goes to a chapter it is not in), a list or combo box
// while an item draws other than the one it shows, except a written drill's
// own type box (the learner is where it wanted to be).
bool draws(const Control& c, const Places& places);

}  // namespace exam::random_events

#pragma once
// What the random learner of the random-event tester types, how long it
// waits, and the code writes it makes, drawn from a seeded generator. Kept
// apart from the learner so that the learner reads as a list of actions.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "exam/shared/program.h"
#include "scenario_script.h"

namespace exam::random_events {

using Rng = std::mt19937_64;

int pick(Rng& rng, int n);
bool chance(Rng& rng, int percent);
std::int64_t between(Rng& rng, std::int64_t lo, std::int64_t hi);

// Text as a learner might type or paste it, at its most hostile: empty,
// CR LF, full-width digits, numbers past 16 bits, text past the text box's
// 65,535 characters, control characters and NUL, invalid UTF-8 and lone
// surrogate halves, and the paper names that only reach a box by typing.
std::string randomText(Rng& rng);

// A name a learner knows and types into a combo box because its list does
// not offer it: the papers of the second paper screen.
std::string typedName(Rng& rng);

// A clock move: mostly short, now and then past the examination's
// 150 minutes in one go.
std::int64_t randomWait(Rng& rng);

// How long a message box stays open before its answer (0: answered at once).
std::int64_t randomOpenTime(Rng& rng);

// A code write as the scenario runner's `set` makes it, to any registered
// screen (loaded or not), its controls, its own properties or the shared data.
struct CodeWrite {
    scenario::Target target;
    scenario::Literal value;
    std::string text;  // as a scenario line would say it
};
CodeWrite randomCodeWrite(Rng& rng, Program& program, const std::string& screen);

// Text no longer than 40 bytes, control bytes shown as \xNN, for the log.
std::string shortForLog(const std::string& text);

}  // namespace exam::random_events

// Every registered screen can be made: its handlers name controls of its own
// design, and it bears the name it was registered under.
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "exam/shared/headless_platform.h"

namespace {

using exam::HeadlessPlatform;
using exam::Program;

// Fetching each registered name must make a screen that reports that name and is not loaded yet,
// and the start screen must be among the names.
TEST(Catalog, EveryScreenIsMadeUnderItsOwnName) {
    HeadlessPlatform platform;
    Program program(platform);
    catalog::registerAllScreens(program);
    ASSERT_FALSE(program.screenNames().empty());
    for (const std::string& name : program.screenNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(program.screen(name).name(), name);
        EXPECT_FALSE(program.screen(name).loaded());
    }
    EXPECT_TRUE(program.knowsScreen(catalog::StartScreen));
}

TEST(Catalog, AHandlerForAControlTheDesignLacksFailsAtOnce) {
    class Misspelt : public exam::Screen {
     public:
        Misspelt(Program& p, std::string name) : Screen(p, std::move(name), design()) {
            // Comand1 is not Command1, the only control the design holds, so this binding names a
            // control of no design.
            onClick("Comand1", [] {});
        }
        static exam::ScreenDesign design() {
            exam::ScreenDesign d;
            d.add(exam::button("Command1"));
            return d;
        }
    };
    HeadlessPlatform platform;
    Program program(platform);
    program.addScreen<Misspelt>("Form77");
    try {
        // Registering alone does not raise; making the screen on this first fetch checks its
        // handlers and throws std::logic_error naming screen and control.
        program.screen("Form77");
        FAIL() << "a handler for a control of no design was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "screen Form77 has a handler for Comand1, which its design does not have");
    }
}

}  // namespace

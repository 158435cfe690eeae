// The relation watch itself: bare windows, each case breaking one rule the
// way a front end could, and a road that keeps every rule.
#include "relation_watch.h"

#include <gtest/gtest.h>

#include <QWindow>
#include <functional>
#include <memory>
#include <string>

namespace {

// Three dialogs, A, B and C, none shown yet.
struct Windows {
    std::unique_ptr<QWindow> a = make("A"), b = make("B"), c = make("C");

    static std::unique_ptr<QWindow> make(const char* name) {
        auto window = std::make_unique<QWindow>();
        window->setObjectName(QString::fromLatin1(name) + QStringLiteral("Window"));
        window->setFlags(Qt::Dialog);
        window->resize(120, 80);
        return window;
    }
    // Sets the owner while `window` is off the screen, then maps it.
    static void showAbove(QWindow& window, QWindow* owner) {
        window.setTransientParent(owner);
        window.show();
    }
};

struct BrokenRule {
    const char* what;
    std::function<void(Windows&)> act;
    const char* fault;
};

const BrokenRule kBrokenRules[] = {
    {"an owner changed while its window is shown",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         w.c->show();
         w.b->setTransientParent(w.c.get());
     },
     "B's owner changed to C while it was shown\n"},
    {"a window mapped above an owner off the screen",
     [](Windows& w) {
         w.a->show();
         w.a->hide();
         Windows::showAbove(*w.b, w.a.get());
     },
     "B shown above A, which is not on the screen\n"},
    {"a window mapped above one whose own owner left the screen",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         w.a->hide();
         Windows::showAbove(*w.c, w.b.get());
     },
     "A left the screen before B, which is kept above it\n"
     "C shown above A by way of B, which is not on the screen\n"},
    {"a window mapped above one whose owner was mapped anew after it",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         w.a->hide();
         w.a->show();
         Windows::showAbove(*w.c, w.b.get());
     },
     "A left the screen before B, which is kept above it\n"
     "C shown above B, whose owner A was mapped anew after it\n"},
    {"a window mapped above one whose owner is gone",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         w.a.reset();
         Windows::showAbove(*w.c, w.b.get());
     },
     "A left the screen before B, which is kept above it\n"
     "C shown above B, whose owner A is gone\n"},
    {"an owner taken off the screen before the windows kept above it",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         Windows::showAbove(*w.c, w.a.get());
         w.c->hide();
         w.a->hide();
         w.b->hide();
     },
     "A left the screen before B, which is kept above it\n"},
    {"an owner destroyed on the screen under the window kept above it",
     [](Windows& w) {
         w.a->show();
         Windows::showAbove(*w.b, w.a.get());
         Windows::showAbove(*w.c, w.b.get());
         w.b.reset();
     },
     "B left the screen before C, which is kept above it\n"},
    {"owners that come back round",
     [](Windows& w) {
         w.a->show();
         w.b->show();
         w.a->hide();
         w.b->hide();
         w.a->setTransientParent(w.b.get());
         w.b->setTransientParent(w.a.get());
         // Undone at once: Qt itself walks the owners when a window blocks.
         w.a->setTransientParent(nullptr);
     },
     "B is kept above itself: B above A above B\n"},
    {"a plain window with an owner",
     [](Windows& w) {
         w.a->show();
         w.b->setFlags(Qt::Window);
         Windows::showAbove(*w.b, w.a.get());
     },
     "B has an owner that X11 is not told of\n"},
};

TEST(RelationWatch, CatchesEachBrokenRule) {
    for (const auto& rule : kBrokenRules) {
        zk::testing::RelationWatch watch;
        Windows windows;
        rule.act(windows);
        EXPECT_EQ(watch.faults, rule.fault) << rule.what;
    }
}

// The windows kept above an owner that leaves go first, each before the
// window it is kept above, and come back after it, as the front end takes
// them off and maps them again: nothing is broken.
TEST(RelationWatch, WindowsTakenOffBeforeTheirOwnersAndMappedAgainAfterThemKeepTheRules) {
    zk::testing::RelationWatch watch;
    Windows w;
    w.a->show();
    Windows::showAbove(*w.b, w.a.get());
    Windows::showAbove(*w.c, w.b.get());
    w.c->hide();
    w.b->hide();
    w.a->hide();
    w.a->show();
    w.b->show();
    w.c->show();
    // B leaves for good, C stays: taken off first, then mapped again above
    // A, its owner changed while it was off the screen.
    w.c->hide();
    w.b->hide();
    Windows::showAbove(*w.c, w.a.get());
    // A window destroyed after the windows above it left.
    w.c->hide();
    w.a.reset();
    EXPECT_EQ(watch.faults, "");
    EXPECT_EQ(watch.mappedOnce(), (std::set<std::string>{"A", "B", "C"}));
}

}  // namespace

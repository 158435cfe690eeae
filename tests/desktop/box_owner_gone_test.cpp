// A message box whose window a timer of another screen unloads while the
// box is open (box_owner_gone.h), offscreen: the program goes on, the box
// stays on the screen above a window that stands, or alone, and the
// handler that asked gets the answer of the button the learner clicks.
#include "box_owner_gone.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

#include "relation_watch.h"

using namespace zk::testing;

namespace {

struct Road {
    const char* what;
    const char* first;
    // The first window's button that shows the second window.
    const char* shows;
};

const Road kRoads[] = {
    {"the asking window kept above the timer's", "Keeper", "Command1"},
    {"the timer's window kept above the asking one", "Asker", "Command2"},
};

void click(BoxOwnerGoneDesk& desk, const char* screen, const char* key) {
    auto* button = desk.widget<QAbstractButton>(key, screen);
    ASSERT_NE(button, nullptr) << screen << "." << key;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

TEST(BoxOwnerGone, TheBoxStaysOpenAndAnswersWhenATimerUnloadsItsWindow) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.what);
        RelationWatch watch;
        BoxOwnerGoneDesk desk;
        desk.program.start(road.first);
        click(desk, road.first, road.shows);
        ASSERT_TRUE(desk.program.screen("Asker").visible() &&
                    desk.program.screen("Keeper").visible());

        std::string standing = "no box opened";
        whenMessageBoxOpens([&](QMessageBox& opened) {
            const QPointer<QMessageBox> box(&opened);
            if (!QTest::qWaitFor([&] { return !desk.program.screen("Asker").loaded(); }, 5000)) {
                standing = "Asker was not unloaded";
            } else if (!box) {
                standing = "the box went with its window";  // and exec() uses it still
                return;
            } else {
                settle(50);
                standing = boxStandingFault(*box);
            }
            if (box) box->button(QMessageBox::No)->click();
        });
        click(desk, "Asker", "Command1");

        EXPECT_EQ(standing, "");
        EXPECT_EQ(desk.unloads, 1);
        EXPECT_EQ(desk.answers, std::vector<int>{BoxOwnerGoneDesk::kNo});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box stayed open";
        EXPECT_TRUE(desk.window("Keeper") && desk.window("Keeper")->isVisible());
        EXPECT_EQ(watch.faults, "");
    }
}

}  // namespace

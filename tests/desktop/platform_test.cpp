// The platform services as real dialogs: message boxes with their buttons and
// the three kinds of title, pop-up menus, the topmost flag, and the end.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "exam/shared/app_identity.h"
#include "sample_screen.h"
#include "url_catcher.h"

using zk::testing::Desk;
using zk::testing::settle;
using zk::testing::whenMessageBoxOpens;

// Flags 0 give one button and no icon, and flags 33 give two buttons and a question icon. Ok
// answers 1 and Cancel 2. A title left out shows the program's title, an empty one stays empty,
// and any other is shown as given.
TEST(Platform, MessageBoxButtonsAndTitles) {
    const struct {
        int flags;
        std::optional<std::string> title;
        QMessageBox::StandardButton press;
        int answer;
        QString shownTitle;
        int buttons;
    } cases[] = {
        {0, std::nullopt, QMessageBox::Ok, 1, QString::fromUtf8(exam::identity::Title), 1},
        {0, std::string(""), QMessageBox::Ok, 1, QString(), 1},
        {33, std::string(""), QMessageBox::Cancel, 2, QString(), 2},
        {33, std::string("提醒"), QMessageBox::Ok, 1, QString("提醒"), 2},
        {33, std::nullopt, QMessageBox::Cancel, 2, QString::fromUtf8(exam::identity::Title), 2},
    };
    // One desk serves every case. Each call gets its handler first, since messageBox waits until
    // the box closes and the handler closes it.
    Desk desk;
    for (const auto& c : cases) {
        // Starting as "unset" means a box that never opened fails the title check instead of
        // matching an empty title.
        QString seenTitle = "unset";
        QString seenText;
        int seenButtons = 0;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        whenMessageBoxOpens([&](QMessageBox& box) {
            seenTitle = box.windowTitle();
            seenText = box.text();
            seenIcon = box.icon();
            seenButtons = static_cast<int>(box.buttons().size());
            box.button(c.press)->click();
        });
        const int answer = desk.frontEnd.messageBox("时间已到，考试结束！", c.flags, c.title);
        EXPECT_EQ(answer, c.answer) << "flags " << c.flags;
        EXPECT_EQ(seenTitle, c.shownTitle) << "flags " << c.flags;
        EXPECT_EQ(seenText, QString("时间已到，考试结束！"));
        EXPECT_EQ(seenButtons, c.buttons);
        EXPECT_EQ(seenIcon, c.flags == 33 ? QMessageBox::Question : QMessageBox::NoIcon);
    }
}

// The platform window's title must be blank or a single zero-width space.
TEST(Platform, EmptyTitleStaysEmptyOnTheWindowItself) {
    Desk desk;
    QString platformTitle = "unset";
    whenMessageBoxOpens([&](QMessageBox& box) {
        platformTitle = box.windowHandle()->title();
        box.button(QMessageBox::Ok)->click();
    });
    desk.frontEnd.messageBox("提示", 0, std::string(""));
    // Not the application's name, which Qt puts in an empty title bar.
    EXPECT_FALSE(platformTitle.contains(QCoreApplication::applicationName()));
    EXPECT_TRUE(platformTitle.trimmed().isEmpty() || platformTitle == QString(QChar(0x200B)));
}

// Command3 asks with a box and keeps the answer in lastAnswer. Escape gives 2 only because the
// escape button is Cancel.
TEST(Platform, MessageBoxFromAHandlerAnswersIt) {
    Desk desk;
    desk.program.start("Sample");
    whenMessageBoxOpens([](QMessageBox& box) {
        EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
        box.button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(desk.widget<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(desk.sample().lastAnswer, 1);

    // Escape answers Cancel.
    whenMessageBoxOpens([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    QTest::mouseClick(desk.widget<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(desk.sample().lastAnswer, 2);
}

TEST(Platform, LearnerInputWaitsWhileABoxIsOpen) {
    Desk desk;
    desk.program.start("Sample");
    // The handler runs while the box is open, so this click reaches the sample window during the
    // box.
    whenMessageBoxOpens([&](QMessageBox& box) {
        // A click that slips through to a window behind the box does nothing.
        desk.widget<QPushButton>("Command1(0)")->click();
        box.button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(desk.widget<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_TRUE(desk.sample().buttonClicks.empty());
}

TEST(Platform, PopupMenuShowsTheDesignedItems) {
    Desk desk;
    desk.program.start("Sample");
    QStringList seen;
    // PopupMenu waits while its menu is open, so a timer armed first reads the items and closes
    // the menu to let it return. If no popup is open by then, seen stays empty and the check
    // fails.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (auto* action : menu->actions()) seen << action->text();
            menu->close();
        }
    });
    desk.sample().PopupMenu("popmenu");
    EXPECT_EQ(seen, QStringList{"内容不可复制"});
}

TEST(Platform, TopmostIsAStayOnTopWindow) {
    Desk desk;
    desk.program.start("Sample");
    EXPECT_FALSE(desk.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    // Changing window flags hides a Qt widget, which is why visibility is checked again.
    desk.sample().SetTopmost();
    EXPECT_TRUE(desk.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(desk.window()->isVisible()) << "still shown after its flags changed";

    // A message box then stays above it.
    bool boxOnTop = false;
    whenMessageBoxOpens([&](QMessageBox& box) {
        boxOnTop = box.windowFlags() & Qt::WindowStaysOnTopHint;
        box.button(QMessageBox::Ok)->click();
    });
    desk.frontEnd.messageBox("时间已到，考试结束！", 0, std::nullopt);
    EXPECT_TRUE(boxOnTop);
}

// End throws ProgramEnded, caught here. Both windows must be hidden at once and be deleted by the
// time settle returns.
TEST(Platform, EndTakesEveryWindowAwayAtOnce) {
    Desk desk;
    desk.program.start("Sample");
    desk.program.screen("Other").Show();
    // QPointer turns null once its widget is deleted, so the checks never touch a freed window.
    QPointer<QWidget> sample = desk.window();
    QPointer<QWidget> other = desk.window("Other");
    try {
        desk.sample().End();
    } catch (const exam::ProgramEnded&) {
    }
    EXPECT_EQ(desk.endings, 1);
    EXPECT_FALSE(sample && sample->isVisible());
    EXPECT_FALSE(other && other->isVisible());
    settle();
    EXPECT_TRUE(sample.isNull());
    EXPECT_TRUE(other.isNull());
}

// Ticks every 40 ms over a 250 ms wait that keeps events flowing leave room for about six; three
// allows for a slow machine.
TEST(Platform, TicksGoOnWhileAHandlerWaitsForABox) {
    Desk desk;
    desk.program.start("Sample");
    auto& s = desk.sample();
    s.ctl("Timer1").setEnabled(true);  // every 40 ms
    int ticksWhenOpened = -1, ticksBeforeClosing = -1;
    whenMessageBoxOpens([&](QMessageBox& box) {
        ticksWhenOpened = s.ticks;
        QTest::qWait(250);
        ticksBeforeClosing = s.ticks;
        box.button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(desk.widget<QPushButton>("Command3"), Qt::LeftButton);
    // The countdown keeps counting while the learner reads a box.
    EXPECT_GE(ticksBeforeClosing, ticksWhenOpened + 3);
}

// The file link is refused even when asked with the same 3 as the web page.
TEST(Platform, ShellOpensWebPagesAndMailLinksOnly) {
    zk::testing::UrlCatcher shell;
    Desk desk;
    desk.frontEnd.shellOpen(nullptr, exam::identity::WebPage, 3);
    desk.frontEnd.shellOpen(nullptr, exam::identity::MailLink, 0);
    desk.frontEnd.shellOpen(nullptr, "file:///etc/passwd", 3);
    EXPECT_EQ(shell.opened, (QStringList{QString::fromUtf8(exam::identity::WebPage),
                                         QString::fromUtf8(exam::identity::MailLink)}));
}

// With the window in the corner, its centre is far from the screen's middle, so a box centred over
// its owner fails the 4-pixel tolerance.
TEST(Platform, MessageBoxStandsInTheMiddleOfTheScreenNotOverItsOwner) {
    Desk desk;
    desk.program.start("Sample");
    auto* w = desk.window();
    w->move(0, 0);
    QApplication::setActiveWindow(w);
    QPoint centre;
    QWindow* owner = nullptr;
    whenMessageBoxOpens([&](QMessageBox& box) {
        centre = box.geometry().center();
        owner = box.windowHandle()->transientParent();
        box.button(QMessageBox::Ok)->click();
    });
    desk.frontEnd.messageBox("确认要交卷吗？", 1, std::string(""));
    EXPECT_EQ(owner, w->windowHandle()) << "still kept above the asking window";
    const QPoint middle = w->screen()->availableGeometry().center();
    EXPECT_LE((centre - middle).manhattanLength(), 4)
        << "box centre " << centre.x() << "," << centre.y();
}

// While maximised, the box's maximum size is lifted so it can take the size given. Afterwards it
// must come back to no state, with its own size as both size and maximum.
TEST(Platform, AMessageBoxMadeMaximisedTakesTheSizeGivenThenReturnsToItsOwn) {
    Desk desk;
    desk.program.start("Sample");
    QSize own;
    QSize limitWhenTold;
    bool back = false;
    whenMessageBoxOpens([&](QMessageBox& box) {
        own = box.size();
        QObject::connect(box.windowHandle(), &QWindow::windowStateChanged, &box,
                         [&](Qt::WindowState now) {
                             if (now == Qt::WindowMaximized) limitWhenTold = box.maximumSize();
                         });
        // As Qt's own title bar on Wayland maximises it.
        box.windowHandle()->setWindowStates(Qt::WindowMaximized);
        // qWaitFor keeps events flowing for up to its default five seconds and gives false if the
        // box never comes back.
        back = QTest::qWaitFor([&] {
            return box.windowState() == Qt::WindowNoState && box.size() == own &&
                   box.maximumSize() == own;
        });
        box.button(QMessageBox::Ok)->click();
    });
    desk.frontEnd.messageBox("提示", 0, std::nullopt);
    EXPECT_EQ(limitWhenTold, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(back);
}

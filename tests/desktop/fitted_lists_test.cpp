// Lists whose items are fitted to their width (fitting_items.h): a list box
// lays its rows out again as only its width changes, and the list a combo
// box opens stands clear of its box, on the screen the box stands on. They
// run on two screens, one above the other (two_screens.json).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "desktop/views/fitting_items.h"
#include "desktop/views/look.h"
#include "sample_screen.h"

using zk::testing::Desk;
using zk::testing::settle;

namespace {

std::vector<QRect> rowsOf(QAbstractItemView* list) {
    std::vector<QRect> rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows.push_back(list->visualRect(list->model()->index(row, 0)));
    return rows;
}

std::vector<int> heightsOf(const std::vector<QRect>& rows) {
    std::vector<int> heights;
    for (const QRect& row : rows) heights.push_back(row.height());
    return heights;
}

}  // namespace

// The sample's list box, whose items need a second line when it is half as
// wide, made narrower and made wider again: each row as high as its text
// needs at the new width and where a list laid out afresh at that width has
// it, none drawn over the next.
TEST(FittedLists, AListBoxLaysItsRowsOutAgainAsOnlyItsWidthChanges) {
    struct Case {
        const char* what;
        int fromWidth;
        int toWidth;
    };
    const Case cases[] = {
        {"narrower: rows need a second line", 160, 80},
        {"wider: rows need only one", 80, 160},
    };
    for (const Case& c : cases) {
        Desk desk;
        desk.program.start("Sample");
        auto* list = desk.widget<QListWidget>("List1");
        ASSERT_NE(list, nullptr);
        list->resize(c.fromWidth, list->height());
        list->doItemsLayout();
        settle();
        const std::vector<QRect> before = rowsOf(list);

        list->resize(c.toWidth, list->height());
        settle();
        const std::vector<QRect> rows = rowsOf(list);
        list->doItemsLayout();
        const std::vector<QRect> afresh = rowsOf(list);
        ASSERT_NE(heightsOf(before), heightsOf(afresh))
            << c.what << ": the width changes what the rows need";
        EXPECT_EQ(rows, afresh) << c.what;
        // A row left where it stood runs into the next, or leaves an empty
        // line above it.
        for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
            EXPECT_LE(rows[row].bottom(), rows[row + 1].top() - 1)
                << c.what << ": row " << row << " runs into the next";
            EXPECT_GE(rows[row].bottom(), rows[row + 1].top() - 1)
                << c.what << ": row " << row << " keeps an empty line below it";
        }
    }
}

namespace {

// The two screens the lists' test runs on (two_screens.json), one above the
// other; a null rectangle for a screen not there.
struct TwoScreens {
    QRect upper;
    QRect lower;
};

TwoScreens twoScreens() {
    QList<QRect> rooms;
    for (const QScreen* screen : QGuiApplication::screens()) rooms << screen->availableGeometry();
    std::sort(rooms.begin(), rooms.end(),
              [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    return {.upper = rooms.value(0), .lower = rooms.value(1)};
}

// Items that wrap onto two or three lines in the open list, and items that
// stand on one line.
const char* const WrappingItem = "构建社会主义和谐社会的指导思想、基本原则和目标任务";
const char* const OneLineItem = "单项选择题";

// A window standing at `frame` on the desktop, holding a combo box of ten
// items `boxTop` pixels down from its top.
struct ComboWindow {
    QWidget window;
    zk::desktop::FittingComboBox* combo = new zk::desktop::FittingComboBox(&window);

    ComboWindow(const QRect& frame, int boxTop, const char* item) {
        zk::desktop::applyProgramLook();
        window.setGeometry(frame);
        combo->setFont(zk::desktop::toQFont({exam::faces::Song, 12, false, false}));
        combo->setGeometry(10, boxTop, 160, 24);
        // As the screens' boxes are: Qt opens an editable box's list below
        // or above it, and another box's over it, as a menu.
        combo->setEditable(true);
        for (int i = 1; i <= 10; ++i) combo->addItem(QString::number(i) + QString::fromUtf8(item));
        window.show();
        settle();
    }
};

}  // namespace

// The list a combo box opens stands beside its box, never over it, the
// text the learner is choosing for: below where the screen the box stands
// on holds it whole, else above where that holds it, else on the side with
// more room, where it scrolls. Its height is that of its wrapped rows, and
// it stays on the box's screen, which need not be its window's.
TEST(FittedLists, AComboBoxsListGrowsAwayFromItsBoxAndStaysOnTheScreen) {
    const TwoScreens screens = twoScreens();
    ASSERT_FALSE(screens.lower.isNull())
        << "two screens, one above the other: QT_QPA_PLATFORM=offscreen:configfile="
           "tests/desktop/two_screens.json";
    const QRect& upper = screens.upper;
    const QRect& lower = screens.lower;
    ASSERT_EQ(lower.top(), upper.bottom() + 1);
    struct Case {
        const char* what;
        // The window's place, and the box's top within it.
        QRect frame;
        int boxTop = 8;
        const char* item = WrappingItem;
        bool above;
        bool whole;
    };
    const Case cases[] = {
        {.what = "near the screen's foot",
         .frame = {upper.left() + 100, upper.bottom() + 1 - 40, 180, 40},
         .above = true,
         .whole = true},
        {.what = "near the screen's top",
         .frame = {upper.left() + 100, upper.top(), 180, 40},
         .above = false,
         .whole = true},
        {.what = "in the middle: too tall for either side",
         .frame = {upper.left() + 100, upper.center().y() - 20, 180, 40},
         .above = false,
         .whole = false},
        {.what = "low on the screen: whole only above, though Qt guessed it fits below",
         .frame = {lower.left() + 100, lower.top() + 600 - 8, 180, 40},
         .above = true,
         .whole = true},
        {.what = "low on the screen: too tall for either side, more room above",
         .frame = {upper.left() + 100, upper.top() + 500 - 8, 180, 40},
         .above = true,
         .whole = false},
        {.what = "items on one line, in the middle",
         .frame = {upper.left() + 100, upper.center().y() - 20, 180, 40},
         .item = OneLineItem,
         .above = false,
         .whole = true},
        {.what = "items on one line, near the screen's foot",
         .frame = {upper.left() + 100, upper.bottom() + 1 - 40, 180, 40},
         .item = OneLineItem,
         .above = true,
         .whole = true},
        {.what = "across two screens, the window's centre on the upper, the box on the lower",
         .frame = {upper.left() + 100, lower.top() - 150, 180, 200},
         .boxTop = 170,
         .above = false,
         .whole = true},
        {.what =
             "across two screens, the window's centre on the lower, the box at the upper's foot",
         .frame = {upper.left() + 100, lower.top() - 40, 180, 200},
         .above = true,
         .whole = true},
    };
    for (const Case& c : cases) {
        ComboWindow open(c.frame, c.boxTop, c.item);
        zk::desktop::FittingComboBox* combo = open.combo;
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QWidget* popup = list->window();
        ASSERT_TRUE(popup->isVisible() && popup != &open.window) << c.what;
        const QRect frame = popup->frameGeometry();
        const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        const QScreen* boxScreen = QGuiApplication::screenAt(box.center());
        ASSERT_NE(boxScreen, nullptr) << c.what;
        const QRect room = boxScreen->availableGeometry();
        EXPECT_FALSE(frame.intersects(box)) << c.what << ": the list covers its box";
        EXPECT_TRUE(room.contains(frame)) << c.what << ": the list leaves the box's screen";
        EXPECT_EQ(frame.bottom() < box.top(), c.above) << c.what;
        int wanted = 0;
        for (const QRect& row : rowsOf(list)) wanted += row.height();
        EXPECT_EQ(list->viewport()->height() >= wanted, c.whole)
            << c.what << ": " << list->viewport()->height() << " px for " << wanted;
        combo->hidePopup();
    }
}

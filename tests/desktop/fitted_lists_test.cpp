// Lists whose items are fitted to their width (fitting_items.h): a list box
// lays its rows out again as only its width changes, and the list a combo
// box opens stands clear of its box, on the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <vector>

#include "desktop/fitting_items.h"
#include "desktop/look.h"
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

// A window holding a combo box of ten items that wrap onto two or three
// lines in its open list, its top edge at `top` on the screen.
struct ComboWindow {
    QWidget window;
    zk::desktop::FittingComboBox* combo = new zk::desktop::FittingComboBox(&window);

    explicit ComboWindow(int top) {
        zk::desktop::applyProgramLook();
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        window.setGeometry(room.left() + 100, top, 180, 40);
        combo->setFont(zk::desktop::toQFont({exam::faces::Song, 12, false, false}));
        combo->setGeometry(10, 8, 160, 24);
        // As the screens' boxes are: Qt opens an editable box's list below
        // or above it, and another box's over it, as a menu.
        combo->setEditable(true);
        const QString item =
            QString::fromUtf8("构建社会主义和谐社会的指导思想、基本原则和目标任务");
        for (int i = 1; i <= 10; ++i) combo->addItem(QString::number(i) + item);
        window.show();
        settle();
    }
};

}  // namespace

// Opened near the screen's foot the list stands above its box, opened near
// its top below it, grown to the height its wrapped rows need: it never
// covers the box, whose text the learner is choosing for, and stays on the
// screen; where its side of the box is too short for it, it scrolls.
TEST(FittedLists, AComboBoxsListGrowsAwayFromItsBoxAndStaysOnTheScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        int windowTop;
        bool above;
        bool whole;
    };
    const Case cases[] = {
        {"near the screen's foot", room.bottom() + 1 - 40, true, true},
        {"near the screen's top", room.top(), false, true},
        {"in the middle: too tall for either side", room.center().y() - 20, false, false},
    };
    for (const Case& c : cases) {
        ComboWindow open(c.windowTop);
        zk::desktop::FittingComboBox* combo = open.combo;
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QWidget* popup = list->window();
        ASSERT_TRUE(popup->isVisible() && popup != &open.window) << c.what;
        const QRect frame = popup->frameGeometry();
        const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        EXPECT_FALSE(frame.intersects(box)) << c.what << ": the list covers its box";
        EXPECT_TRUE(room.contains(frame)) << c.what << ": the list leaves the screen";
        EXPECT_EQ(frame.bottom() < box.top(), c.above) << c.what;
        int wanted = 0;
        for (const QRect& row : rowsOf(list)) wanted += row.height();
        EXPECT_EQ(list->viewport()->height() >= wanted, c.whole)
            << c.what << ": " << list->viewport()->height() << " px for " << wanted;
        combo->hidePopup();
    }
}

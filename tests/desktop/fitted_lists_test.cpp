// Lists whose items are fitted to their width (fitting_items.h): a list box
// lays its rows out again as only its width changes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <vector>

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

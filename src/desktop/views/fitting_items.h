#pragma once
// The items of list boxes and of the lists that combo boxes open, never cut
// short: an item too wide for its list is drawn smaller, down to the least
// caption size (caption_layout.h), and where even that is too wide it is
// wrapped onto further lines and the item grows taller. The designs sized
// their lists for narrower faces than ours, and Qt's own items would lose
// the end of a long section title behind "…".
#include <QComboBox>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>

class QAbstractItemView;

namespace zk::desktop {

// An item's text as it is drawn.
struct FittedItem {
    QFont font;
    // The text of each line, as wrapped.
    QStringList lines;
    // From one line to the next, in pixels.
    int lineSpacing = 0;
    // Where the lines stand, within the item.
    QRect textArea;
    // Laid out only where the item is drawn smaller or on several lines:
    // an item on one line at its own size is drawn as Qt draws it.
    std::shared_ptr<QTextLayout> layout;
};

// Draws the items of `view` fitted, and has the view lay them out again as
// its width changes: an item's height depends on the width it wraps in,
// which Qt's lists do not follow by themselves.
class FittingItemDelegate : public QStyledItemDelegate {
 public:
    explicit FittingItemDelegate(QAbstractItemView* view);

    // How the item's text is drawn in an item of `option.rect`.
    FittedItem fitted(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    // The width an item has: the width of the list's inside.
    int itemWidth() const;
    // The text's room across an item of `width`: Qt's items keep a margin
    // on either side of their text.
    int textWidth(const QStyleOptionViewItem& option, int width) const;
    FittedItem fitAcross(const QStyleOptionViewItem& option, int width) const;

    QAbstractItemView* view_;
    // The view's viewport, known apart: its last events come by while the
    // view is already being destroyed, when the view can no longer be asked.
    QObject* viewport_;
};

// Sets up a list box, or the list a combo box opens, to fit its items.
void fitItems(QAbstractItemView& list);

// A combo box whose list lays out items of several lines: the box measures
// its list's height before the list has the width its items wrap in, and
// sets it again once the list is open, placing it beside the box on the
// screen the box stands on.
class FittingComboBox : public QComboBox {
 public:
    explicit FittingComboBox(QWidget* parent);
    void showPopup() override;

 private:
    // Where the open list stands, `height` high, beside the box; `placed`
    // is where Qt placed it.
    QRect besideBox(const QRect& placed, int height) const;
};

}  // namespace zk::desktop

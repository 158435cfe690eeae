#include "desktop/views/fitting_items.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "desktop/views/caption_layout.h"

namespace zk::desktop {

namespace {

const QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

FittingItemDelegate::FittingItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view), viewport_(view->viewport()) {
    viewport_->installEventFilter(this);
}

bool FittingItemDelegate::eventFilter(QObject* watched, QEvent* event) {
    // The base class filters the item editors' events only.
    if (watched != viewport_) return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        // The view lays its items out again once the resize is over.
        if (resize->size().width() != resize->oldSize().width()) emit sizeHintChanged({});
    }
    return false;
}

int FittingItemDelegate::itemWidth() const {
    const auto* list = qobject_cast<const QListView*>(view_);
    return view_->viewport()->width() - 2 * (list ? list->spacing() : 0);
}

int FittingItemDelegate::textWidth(const QStyleOptionViewItem& option, int width) const {
    const int margin =
        styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    return width - 2 * margin;
}

// The item's text on one line, smaller where it must be; wrapped at the
// least size where even that is too wide.
FittedItem FittingItemDelegate::fitAcross(const QStyleOptionViewItem& option, int width) const {
    FittedItem item;
    QString text = option.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QPaintDevice* device = view_->viewport();
    const int room = std::max(1, textWidth(option, width));
    item.font = fontFittingWidth(option.font, text, room, device);
    const QFontMetricsF metrics(item.font, device);
    item.lineSpacing = int(std::ceil(metrics.lineSpacing()));
    // Nearly every item stands on one line at its own size; Qt draws those
    // itself, and every paint would otherwise lay the text out for nothing.
    if (item.font == option.font && !text.contains(QChar::LineSeparator) &&
        metrics.horizontalAdvance(text) <= room) {
        item.lines << text;
        item.textArea = QRect(0, 0, room, int(std::ceil(metrics.height())));
        return item;
    }
    auto layout = std::make_shared<QTextLayout>(text, item.font, device);
    QTextOption wrapping(option.displayAlignment & Qt::AlignHorizontal_Mask);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(wrapping);
    layout->beginLayout();
    double top = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(room);
        line.setPosition(QPointF(0, top));
        top += item.lineSpacing;
        item.lines << text.mid(line.textStart(), line.textLength());
    }
    layout->endLayout();
    item.layout = std::move(layout);
    const int block = item.lineSpacing * int(std::max<qsizetype>(0, item.lines.size() - 1)) +
                      int(std::ceil(metrics.height()));
    item.textArea = QRect(0, 0, room, block);
    return item;
}

FittedItem FittingItemDelegate::fitted(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    FittedItem item = fitAcross(opt, opt.rect.width());
    // The lines in the middle of the item's height, as Qt places one.
    const QRect& whole = opt.rect;
    const int margin = (whole.width() - textWidth(opt, whole.width())) / 2;
    item.textArea.moveTo(whole.left() + margin,
                         whole.top() + std::max(0, (whole.height() - item.textArea.height()) / 2));
    return item;
}

QSize FittingItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    const int width = itemWidth();
    if (width <= 0) return natural;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const FittedItem item = fitAcross(opt, width);
    if (item.lines.size() <= 1 && item.font == opt.font) return natural;
    // One line as Qt measures an item, and the lines below it.
    QStyleOptionViewItem first = opt;
    first.font = item.font;
    first.fontMetrics = QFontMetrics(item.font);
    first.text = item.lines.value(0);
    QSize size =
        styleOf(opt)->sizeFromContents(QStyle::CT_ItemViewItem, &first, QSize(), opt.widget);
    size.rheight() += item.lineSpacing * int(item.lines.size() - 1);
    return QSize(std::min(natural.width(), width), std::max(size.height(), natural.height()));
}

void FittingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const FittedItem item = fitted(option, index);
    if (item.lines.size() <= 1 && item.font == opt.font) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The item's background, selection and focus as Qt draws them, and its
    // text as fitted.
    opt.text.clear();
    styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setPen(opt.palette.color(
        group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    item.layout->draw(painter, item.textArea.topLeft());
    painter->restore();
}

void fitItems(QAbstractItemView& list) {
    list.setItemDelegate(new FittingItemDelegate(&list));
    // Items are drawn no wider than the list.
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------- combo boxes

FittingComboBox::FittingComboBox(QWidget* parent) : QComboBox(parent) { fitItems(*view()); }

void FittingComboBox::showPopup() {
    QComboBox::showPopup();
    QAbstractItemView* list = view();
    QWidget* popup = list->window();
    if (!popup->isVisible() || popup == window()) return;
    list->doItemsLayout();
    const auto* rows = qobject_cast<const QListView*>(list);
    int wanted = 0;
    for (int row = 0, shown = 0; row < count() && shown < maxVisibleItems(); ++row) {
        if (rows && rows->isRowHidden(row)) continue;
        wanted += list->visualRect(model()->index(row, modelColumn(), rootModelIndex())).height();
        ++shown;
    }
    // Placed again even where Qt's height was right: Qt stands the list on
    // the box's edge row.
    const int height = popup->height() + wanted - list->viewport()->height();
    popup->setGeometry(besideBox(popup->geometry(), height));
    list->scrollTo(list->currentIndex());
}

// The room is measured on the screen the box stands on: its window's
// screen is that of the window's centre, which may be another. Below the box
// where the list fits there, else above where it fits, else on the side
// with more room, where the list scrolls; never over the box, whose text is
// being chosen for. Across, the list stays where Qt placed it.
QRect FittingComboBox::besideBox(const QRect& placed, int height) const {
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* boxScreen = QGuiApplication::screenAt(box.center());
    const QRect room = (boxScreen ? boxScreen : screen())->availableGeometry();
    const int below = room.bottom() - box.bottom();
    const int above = box.top() - room.top();
    const bool goesBelow = height <= below || (height > above && below >= above);
    QRect list(placed.left(), 0, placed.width(), std::min(height, goesBelow ? below : above));
    if (goesBelow) {
        list.moveTop(box.bottom() + 1);
    } else {
        list.moveBottom(box.top() - 1);
    }
    return list;
}

}  // namespace zk::desktop

/*
 * Tells why a control's text does not show whole, each check returning a reason or an empty string
 * when it does. Caption checks first paint the widget through paintNow, then compare the drawn
 * size with the least size and test line spacing. They redraw the caption's layout onto a white
 * canvas to find its ink box against the area and scroll reach. Scrolling labels are grabbed black
 * on white at both ends of their bar, and each line's ink rows are compared with the image edges.
 * List checks rebuild each item's style option and ask the fitting delegate for its layout, or
 * measure plain text. Combo checks also open the popup and measure its list.
 */
#include "text_fit_checks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "desktop/views/fitting_items.h"

namespace zk::testing {

using zk::desktop::CaptionHolder;
using zk::desktop::CaptionLabel;
using zk::desktop::CaptionLayout;
using zk::desktop::LeastCaptionShrink;

namespace {

// A gray level below 128 counts as ink, so the lighter antialiased edge does not widen the bounds
// found.
bool inked(QRgb pixel) { return qGray(pixel) < 128; }  // not the faint edge of antialiasing

// The rows each line of the caption inks, drawn alone and unclipped, from
// the top of its area: [top, bottom).
std::vector<std::pair<int, int>> lineRows(const CaptionLayout& caption) {
    // The margin keeps ink that strays left of or above the area on the canvas, with an extra
    // margin below; rows are shifted back so 0 is the area's top.
    constexpr int Margin = 40;
    const QTextLayout* layout = caption.textLayout();
    const QSizeF area = caption.areaSize();
    std::vector<std::pair<int, int>> rows;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QImage canvas(int(std::ceil(area.width())) + 2 * Margin,
                      int(std::ceil(caption.textHeight())) + 3 * Margin, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            p.setPen(Qt::black);
            p.translate(Margin, Margin);
            // Matches how the caption is drawn: the layout stands at the design size, scaled by
            // sizeFactor, and across also by condensing; sizeFactor 0.75 with condensing 0.9 gives
            // 0.675 across and 0.75 down.
            p.scale(caption.condensing() * caption.sizeFactor(), caption.sizeFactor());
            // Each line is drawn alone so neighbouring lines' rows never merge; a line that inks
            // nothing adds no entry, so rows can be shorter than lineCount.
            layout->lineAt(i).draw(&p, QPointF(0, 0));
        }
        int top = -1, bottom = -1;
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            if (std::any_of(row, row + canvas.width(), inked)) {
                if (top < 0) top = y;
                bottom = y + 1;
            }
        }
        if (top >= 0) rows.emplace_back(top - Margin, bottom - Margin);
    }
    return rows;
}

// The item's text on Qt's own item, which cuts it short with "…" where it
// is wider than its room, or runs out of the list's inside.
std::string plainItemFault(QAbstractItemView* list, const QStyleOptionViewItem& option,
                           const QString& text) {
    // One pixel beyond the style's focus-frame margin is kept clear on each side of the text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, list) + 1;
    // Only the part of the item inside the viewport counts: an item from 0 to 199 in a viewport
    // 150 wide has 150 shown.
    const int shown =
        std::min(option.rect.right() + 1, list->viewport()->width()) - option.rect.left();
    const double room = shown - 2 * margin;
    const double width = QFontMetricsF(option.font, list->viewport()).horizontalAdvance(text);
    // Half a pixel of tolerance for rounding in the width.
    if (width > room + 0.5) {
        return "cut short: " + std::to_string(width) + " px of text in " + std::to_string(room);
    }
    return {};
}

std::string itemFault(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
    const QString text = index.data().toString();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.widget = list;
    option.font = list->font();
    option.rect = list->visualRect(index);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A list without the fitting delegate is judged as Qt draws a plain item.
    auto* fitting = dynamic_cast<zk::desktop::FittingItemDelegate*>(list->itemDelegate());
    if (!fitting) return plainItemFault(list, option, text);

    const zk::desktop::FittedItem item = fitting->fitted(option, index);
    // Joined with nothing between them, the lines must give back the text, so wrapping may split
    // it but never drop characters.
    if (item.lines.join(QString()) != text) return "its lines lose text";
    const double em = QFontInfo(list->font()).pixelSize();
    if (QFontInfo(item.font).pixelSize() < LeastCaptionShrink * em - 0.5) {
        return "drawn below the least size";
    }
    // Wrapping is allowed only once the font has reached the least size, with one pixel of
    // tolerance.
    if (item.lines.size() > 1 && QFontInfo(item.font).pixelSize() > LeastCaptionShrink * em + 1) {
        return "wrapped before it was drawn at the least size";
    }
    const QFontMetricsF metrics(item.font, list->viewport());
    for (const QString& line : item.lines) {
        // Trimmed because blanks at a line's break put no ink beyond the text.
        const double width = metrics.horizontalAdvance(line.trimmed());
        if (width > item.textArea.width() + 0.5) {
            return "a line " + std::to_string(width) + " px wide in " +
                   std::to_string(item.textArea.width());
        }
    }
    if (item.lineSpacing < metrics.lineSpacing() - 0.5) return "lines closer than the face's";
    if (item.textArea.right() >= list->viewport()->width()) return "runs out of the list";
    // One full line height plus the spacing for each further line: three lines at spacing 20 with
    // height 18 need 58 px.
    const double block = item.lineSpacing * double(item.lines.size() - 1) + metrics.height();
    if (!option.rect.contains(item.textArea) || item.textArea.height() < block - 0.5) {
        return std::to_string(item.lines.size()) + " lines need " + std::to_string(block) +
               " px in " + std::to_string(item.textArea.height()) + " px at " +
               std::to_string(item.textArea.top() - option.rect.top()) + " in an item " +
               std::to_string(option.rect.height()) + " px high";
    }
    return {};
}

}  // namespace

Ink inkOf(const CaptionLayout& caption) {
    constexpr int Margin = 40;
    const QSizeF area = caption.areaSize();
    // The taller of the area and the text sets the canvas height, so ink that runs below the area
    // is still found.
    QImage canvas(int(std::ceil(area.width())) + 2 * Margin,
                  int(std::ceil(std::max(area.height(), caption.textHeight()))) + 3 * Margin,
                  QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        p.setPen(Qt::black);
        p.translate(Margin, Margin);
        p.scale(caption.condensing() * caption.sizeFactor(), caption.sizeFactor());
        caption.textLayout()->draw(&p, QPointF(0, 0));
    }
    Ink ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qGray(row[x]) >= 128) continue;  // the faint edge of antialiasing
            // The first dark pixel seeds the box, which later pixels only widen.
            if (!ink.any) ink = {true, x, y, x + 1, y + 1};
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x + 1);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    // Coordinates become relative to the area; with no ink at all the fields end at minus the
    // margin while any stays false.
    ink.left -= Margin;
    ink.right -= Margin;
    ink.top -= Margin;
    ink.bottom -= Margin;
    return ink;
}

void paintNow(QWidget* w) {
    // grab renders the widget, running its paint; the queued calls it posted to w are then
    // delivered at once.
    w->grab();
    QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
}

// Why the caption of `w` does not show whole, or nothing.
std::string captionFault(QWidget* w, const CaptionHolder& holder) {
    paintNow(w);
    const CaptionLayout& caption = holder.captionLayout();
    const QTextLayout* layout = caption.textLayout();
    if (!layout) return "never laid out";
    const double design = w->font().pointSizeF();
    const double drawn = caption.drawnFont().pointSizeF();
    // Point sizes are compared, with 0.01 of tolerance.
    if (drawn < zk::desktop::LeastCaptionShrink * design - 0.01) {
        return "drawn at " + std::to_string(drawn) + " of " + std::to_string(design) + " points";
    }
    // Lines of text (not a column of single characters) at least the
    // face's own spacing apart.
    bool column = true;
    // Stays true when every line holds at most one character, and also when there are no lines;
    // the spacing check is then skipped.
    for (int i = 0; i < layout->lineCount(); ++i)
        column = column && layout->lineAt(i).textLength() <= 1;
    // The layout stands in the design size, drawn scaled to the size shown.
    const double scale = caption.sizeFactor();
    const double spacing = QFontMetricsF(layout->font()).lineSpacing() * scale;
    for (int i = 1; i < layout->lineCount() && !column; ++i) {
        // Distance between baselines (top plus ascent), scaled from the design size to the drawn
        // one.
        const double apart = (layout->lineAt(i).y() + layout->lineAt(i).ascent() -
                              layout->lineAt(i - 1).y() - layout->lineAt(i - 1).ascent()) *
                             scale;
        if (apart < spacing - 0.5) {  // whole pixels apart, to the nearest
            return "lines " + std::to_string(apart) + " px apart, the face's spacing is " +
                   std::to_string(spacing);
        }
    }
    const Ink ink = inkOf(caption);
    const QSizeF area = caption.areaSize();
    // A positive reach lets ink run that far below the area, since the scroll bar brings it into
    // view.
    const int reach = holder.captionScrollRange();
    if (reach > 0) {
        auto* label = dynamic_cast<CaptionLabel*>(w);
        if (!label || !label->captionScrollBar() || !label->captionScrollBar()->isVisibleTo(w)) {
            return "scrolls without a scroll bar on view";
        }
        // Once a bar is on view, each end of its range must show only whole lines.
        if (std::string fault = wholeLinesFault(label); !fault.empty()) return fault;
    }
    // A pixel's tolerance for antialiasing at the edges.
    if (ink.any && (ink.left < -1 || ink.right > std::ceil(area.width()) + 1 || ink.top < -1 ||
                    ink.bottom > std::ceil(area.height()) + reach + 1)) {
        return "ink " + std::to_string(ink.left) + ".." + std::to_string(ink.right) + " x " +
               std::to_string(ink.top) + ".." + std::to_string(ink.bottom) + " in " +
               std::to_string(area.width()) + " x " + std::to_string(area.height()) +
               " with a scroll reach of " + std::to_string(reach);
    }
    return {};
}

std::string boxFault(QTextEdit* box) {
    const double content = box->document()->size().height();
    // Any policy other than always off counts as reachable; content may exceed the viewport by one
    // pixel.
    const bool reachable = box->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    if (content > box->viewport()->height() + 1 && !reachable) return "box without a scroll bar";
    return {};
}

// A box's text stands whole beside its arrow (a line edit keeps two pixels
// clear on either side of its text), at no less than three quarters of the
// box's size.
std::string comboFault(QComboBox* combo) {
    const QLineEdit* line = combo->lineEdit();
    const QMargins margins = line->textMargins();
    // Four pixels come off for the two the line edit keeps clear on each side.
    const double room = line->contentsRect().width() - margins.left() - margins.right() - 4;
    const double width = QFontMetricsF(line->font(), line).horizontalAdvance(line->text());
    if (width > room + 0.5) {
        return "text " + std::to_string(width) + " px wide in " + std::to_string(room) + " px";
    }
    const double em = QFontInfo(combo->font()).pixelSize();
    if (QFontInfo(line->font()).pixelSize() < zk::desktop::LeastCaptionShrink * em - 0.5) {
        return "drawn below the least size";
    }
    return {};
}

std::string wholeLinesFault(CaptionLabel* label) {
    QScrollBar* bar = label->captionScrollBar();
    const CaptionLayout& caption = label->captionLayout();
    const std::vector<std::pair<int, int>> rows = lineRows(caption);
    QRect area = label->contentsRect();
    // The grabbed area stops at the scroll bar, so the bar's own pixels are never taken for ink.
    area.setRight(bar->x() - 1);
    // Dark on light, whatever the label's colours, so that ink is told
    // from its background.
    const QPalette colours = label->palette();
    QPalette plain = colours;
    plain.setColor(QPalette::Window, Qt::white);
    plain.setColor(QPalette::WindowText, Qt::black);
    // Palette and auto fill are set only for the grabs and restored at the end in reverse order.
    label->setPalette(plain);
    const bool filled = label->autoFillBackground();
    label->setAutoFillBackground(true);
    std::string fault;
    // Checked at the first line and at the last; setValue may adjust the value, so it is read
    // back.
    for (const int at : {bar->minimum(), bar->maximum()}) {
        bar->setValue(at);
        const int scrolled = bar->value();
        const QImage shown = label->grab(area).toImage();
        for (std::size_t i = 0; i < rows.size() && fault.empty(); ++i) {
            // A line's rows, measured from the top of its area, are moved up by the scroll into
            // image rows.
            const int top = rows[i].first - scrolled;
            const int bottom = rows[i].second - scrolled;
            bool shows = false;
            // Only the rows of the line inside the image are searched; a line wholly out of view
            // shows no ink and passes.
            for (int y = std::max(0, top); y < std::min(shown.height(), bottom) && !shows; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
                shows = std::any_of(row, row + shown.width(), inked);
            }
            // A pixel's tolerance for antialiasing at the edges.
            if (shows && (top < -1 || bottom > shown.height() + 1)) {
                fault = "scrolled to " + std::to_string(scrolled) + ", line " +
                        std::to_string(i + 1) + " of " + std::to_string(rows.size()) +
                        " shows cut by the edge: rows " + std::to_string(top) + ".." +
                        std::to_string(bottom) + " in " + std::to_string(shown.height());
            }
        }
    }
    // The label is left at rest on its first line before its look is restored.
    bar->setValue(bar->minimum());
    label->setAutoFillBackground(filled);
    label->setPalette(colours);
    return fault;
}

std::string listFault(QAbstractItemView* list) {
    // The first faulty item ends the walk, and the fault names that item's text.
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        if (std::string fault = itemFault(list, row); !fault.empty()) {
            return "item \"" + list->model()->index(row, 0).data().toString().toStdString() +
                   "\": " + fault;
        }
    }
    return {};
}

std::string comboListFault(QComboBox* combo) {
    // An empty combo box passes without opening its list.
    if (combo->count() == 0) return {};
    combo->showPopup();
    // Pending events are run so the popup is laid out and shown before it is measured.
    QCoreApplication::processEvents();
    QAbstractItemView* list = combo->view();
    std::string fault = listFault(list);
    // The open list holds its items as they are laid out, up to the box's
    // count of rows on view.
    if (fault.empty()) {
        int wanted = 0;
        // Sums the heights of the first rows up to the box's visible count: items of 20, 40 and 20
        // with ten visible need 80.
        const int rows = std::min(combo->count(), combo->maxVisibleItems());
        for (int row = 0; row < rows; ++row) {
            wanted += list->visualRect(list->model()->index(row, 0)).height();
        }
        if (list->viewport()->height() < wanted) {
            fault = "the open list is " + std::to_string(list->viewport()->height()) +
                    " px high for " + std::to_string(wanted) + " px of items";
        }
    }
    // The popup is closed whether or not a fault was found.
    combo->hidePopup();
    return fault;
}

}  // namespace zk::testing

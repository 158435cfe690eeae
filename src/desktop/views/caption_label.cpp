#include "desktop/views/caption_label.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zk::desktop {

namespace {

// The width of a scrolling label's scroll bar, in pixels: slim, so that the
// caption keeps most of the label.
constexpr int SlimScrollBar = 10;

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(0);
    setIndent(0);
}

void CaptionLabel::setCaption(const QString& text) {
    if (text == this->text()) return;
    setText(text);  // and the paint it asks for fits it
    if (scroll_) scroll_->setValue(0);
    restsAt_ = 0;
    // Part of a turn made on the last text is no part of one on this.
    wheel_.drop();
}

QScrollBar* CaptionLabel::captionScrollBar() const { return scrolls_ ? scroll_ : nullptr; }

int CaptionLabel::captionScrollRange() const { return scrolls_ ? scroll_->maximum() : 0; }

QRect CaptionLabel::captionArea(bool scrolls) const {
    QRect area = contentsRect();
    if (scrolls) area.setWidth(area.width() - SlimScrollBar);
    return area;
}

bool CaptionLabel::layOutCaption() {
    fitted_ = true;
    fittedText_ = text();
    fittedSize_ = size();
    const QRect whole = contentsRect();
    if (text().isEmpty() || whole.width() <= 2 * SlimScrollBar || whole.height() <= 0) {
        return false;
    }
    caption_.prepare(whole.size(), text(), font(), captionAlignment(), this);
    if (caption_.fitsArea()) return false;
    caption_.prepare(captionArea(true).size(), text(), font(), captionAlignment(), this);
    return true;
}

void CaptionLabel::fit() {
    const bool scrolls = layOutCaption();
    if (scrolls && !scroll_) {
        scroll_ = new QScrollBar(Qt::Vertical, this);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setCursor(Qt::ArrowCursor);
        // The wheel turned over the bar moves the caption as over the rest.
        scroll_->installEventFilter(this);
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { scrolledTo(value); });
        connect(scroll_, &QScrollBar::sliderReleased, this,
                [this] { scroll_->setValue(wholeLineStop(scroll_->value(), 0)); });
    }
    scrolls_ = scrolls;
    if (scrolls) {
        const QRect area = captionArea(true);
        scroll_->setGeometry(area.right() + 1, area.top(), SlimScrollBar, area.height());
        // Whole lines at a time, from a first line at the top to a last one
        // at the foot of what shows.
        const int line = std::max(1, int(caption_.lineSpacing()));
        const int shown = caption_.wholeLinesIn(area.height());
        scroll_->setRange(0, std::max(0, caption_.lineCount() - shown) * line);
        scroll_->setPageStep(shown * line);
        scroll_->setSingleStep(line);
    }
    if (scroll_) scroll_->setVisible(scrolls);
    update();
}

// Where the caption comes to rest: a line at the top, and as many whole
// lines below it as the label holds. Moved by the wheel, it goes on to the
// next line in the way it moves; let go of, to the nearest.
int CaptionLabel::wholeLineStop(int value, int way) const {
    const double line = std::max(1, int(caption_.lineSpacing()));
    const double lines = value / line;
    const double stop = way > 0   ? std::ceil(lines)
                        : way < 0 ? std::floor(lines)
                                  : std::round(lines);
    return std::min(scroll_->maximum(), int(stop * line));
}

void CaptionLabel::scrolledTo(int value) {
    if (!scroll_->isSliderDown()) {
        const int stop = wholeLineStop(value, value - restsAt_);
        if (stop != value) {
            scroll_->setValue(stop);
            return;
        }
        restsAt_ = value;
    }
    update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    // Fitted in the paint that first shows a caption, its size or its font:
    // hidden labels cost nothing, and a window of hundreds of labels lays
    // each out once. Where the caption needs the scroll bar, or no longer
    // does, the bar is set once the paint is over: a paint must not change
    // the widgets.
    if (!fitted_ || text() != fittedText_ || size() != fittedSize_) {
        if (layOutCaption() || scrolls_) {
            QMetaObject::invokeMethod(
                this, [this] { fit(); }, Qt::QueuedConnection);
        }
    }
    QPainter p(this);
    drawFrame(&p);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect area = captionArea(scrolls_);
    if (scrolls_) {
        // What shows ends at the foot of its last whole line: a line cut in
        // half by the label's edge would pass for the caption's end.
        caption_.prepare(area.size(), text(), font(), captionAlignment(), this);
        const double whole = caption_.wholeLinesHeight(caption_.wholeLinesIn(area.height()));
        p.setClipRect(
            QRectF(area.left(), area.top(), area.width(), std::min<double>(area.height(), whole)));
    }
    caption_.draw(p, area, text(), font(), captionAlignment(), this,
                  scrolls_ ? scroll_->value() : 0);
}

void CaptionLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange) {
        fitted_ = false;
        update();
    }
}

void CaptionLabel::wheelEvent(QWheelEvent* event) {
    if (!scrolls_ || !turnWheel(*event)) {
        QLabel::wheelEvent(event);
        return;
    }
    event->accept();
}

bool CaptionLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Wheel) {
        turnWheel(*static_cast<QWheelEvent*>(event));
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

// By the pixels the platform gives for a touchpad, else by the angle: a
// notch of 120 eighths of a degree moves the desktop's count of lines.
int CaptionLabel::wheelUnits(const QWheelEvent& event) const {
    if (!event.pixelDelta().isNull())
        return wheelUnitsOfPixels(-event.pixelDelta().y(), scroll_->singleStep());
    return wheelUnitsOfAngle(-event.angleDelta().y(), QApplication::wheelScrollLines());
}

// Moves the caption by the whole lines the steps so far come to. A step of
// no distance still counts where it begins a touchpad's scroll.
bool CaptionLabel::turnWheel(const QWheelEvent& event) {
    const int units = wheelUnits(event);
    const int lines =
        wheel_.turn({.units = units, .scrollBegins = event.phase() == Qt::ScrollBegin});
    if (units == 0) return false;
    if (lines != 0) scroll_->setValue(scroll_->value() + lines * scroll_->singleStep());
    return true;
}

}  // namespace zk::desktop

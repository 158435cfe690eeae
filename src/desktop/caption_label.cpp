#include "desktop/caption_label.h"

#include <QCoreApplication>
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
        connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(); });
    }
    scrolls_ = scrolls;
    if (scrolls) {
        const QRect area = captionArea(true);
        scroll_->setGeometry(area.right() + 1, area.top(), SlimScrollBar, area.height());
        scroll_->setRange(0, std::max(0, int(std::ceil(caption_.textHeight())) - area.height()));
        scroll_->setPageStep(area.height());
        scroll_->setSingleStep(std::max(1, int(caption_.lineSpacing())));
    }
    if (scroll_) scroll_->setVisible(scrolls);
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
    caption_.draw(p, captionArea(scrolls_), text(), font(), captionAlignment(), this,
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
    if (!scrolls_) {
        QLabel::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(scroll_, event);
    event->accept();
}

}  // namespace zk::desktop

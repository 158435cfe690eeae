#pragma once
// Labels, and every other widget, that draw their captions with a
// CaptionLayout (caption_layout.h): a caption that does not fit its label
// even at the least size scrolls within it.
#include <QLabel>
#include <QString>

#include "desktop/caption_layout.h"

class QScrollBar;

namespace zk::desktop {

// A widget that draws its caption with a CaptionLayout: tests and tools
// reach the layout through it.
class CaptionHolder {
 public:
    virtual ~CaptionHolder() = default;
    virtual const CaptionLayout& captionLayout() const = 0;
    // How far the caption can be scrolled, in pixels; 0 where it shows whole.
    virtual int captionScrollRange() const { return 0; }
};

// A label whose caption, where it does not fit at the least size, scrolls
// with a slim scroll bar at its right and with the mouse wheel, a whole line
// at a time: at rest it shows whole lines only. A turn of the wheel moves it
// as far as the turn amounts to, whether it comes as one event or as the
// many small ones of a touchpad or a free-spinning wheel.
class CaptionLabel : public QLabel, public CaptionHolder {
 public:
    explicit CaptionLabel(QWidget* parent);
    const CaptionLayout& captionLayout() const override { return caption_; }
    int captionScrollRange() const override;
    // Shows a new caption from its first line.
    void setCaption(const QString& text);
    // The scroll bar, while the caption needs one.
    QScrollBar* captionScrollBar() const;

 protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    // Lays the caption out for the label as it is now; true where it needs
    // the scroll bar.
    bool layOutCaption();
    // Lays it out and shows or hides the scroll bar to match.
    void fit();
    QRect captionArea(bool scrolls) const;
    // The scroll position nearest `value` that shows whole lines, going on
    // in the direction `way` (0: the nearest).
    int wholeLineStop(int value, int way) const;
    void scrolledTo(int value);
    // How far `event` turns the caption, in lines, downwards positive.
    double wheelLines(const QWheelEvent& event) const;
    // Moves the caption by the whole lines the wheel has turned it; false
    // for an event that does not turn it.
    bool turnWheel(const QWheelEvent& event);
    Qt::Alignment captionAlignment() const { return alignment() & Qt::AlignHorizontal_Mask; }

    CaptionLayout caption_;
    QScrollBar* scroll_ = nullptr;
    bool scrolls_ = false;
    // Where the caption was last scrolled to and left.
    int restsAt_ = 0;
    // The wheel's turn under way: its way (1 down, -1 up, 0 none), how far
    // the caption has been moved beyond what the turn amounts to, in lines,
    // and when its last step came.
    int turnWay_ = 0;
    double turnAhead_ = 0;
    quint64 turnStepAt_ = 0;
    // What the last fit was made for.
    bool fitted_ = false;
    QString fittedText_;
    QSize fittedSize_;
};

}  // namespace zk::desktop

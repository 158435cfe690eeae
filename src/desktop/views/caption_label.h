#pragma once
// Labels, and every other widget, that draw their captions with a
// CaptionLayout (caption_layout.h): a caption that does not fit its label
// even at the least size scrolls within it.
#include <QLabel>
#include <QString>

#include "desktop/views/caption_layout.h"
#include "desktop/views/wheel_lines.h"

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
// many small ones of a touchpad or a high-resolution wheel, quickly or
// slowly (wheel_lines.h).
class CaptionLabel : public QLabel, public CaptionHolder {
 public:
    explicit CaptionLabel(QWidget* parent);
    const CaptionLayout& captionLayout() const override { return caption_; }
    int captionScrollRange() const override;
    // Shows a new caption from its first line, nothing of an earlier turn of
    // the wheel carried.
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
    // How far `event` turns the caption, downwards positive, in the units
    // of wheel_lines.h.
    int wheelUnits(const QWheelEvent& event) const;
    // Moves the caption by the whole lines the wheel has turned it; false
    // for an event that does not turn it.
    bool turnWheel(const QWheelEvent& event);
    Qt::Alignment captionAlignment() const { return alignment() & Qt::AlignHorizontal_Mask; }

    CaptionLayout caption_;
    QScrollBar* scroll_ = nullptr;
    bool scrolls_ = false;
    // Where the caption was last scrolled to and left.
    int restsAt_ = 0;
    // The wheel's steps, summed into whole lines.
    WheelLines wheel_;
    // What the last fit was made for.
    bool fitted_ = false;
    QString fittedText_;
    QSize fittedSize_;
};

}  // namespace zk::desktop

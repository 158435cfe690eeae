#pragma once
// A label that lays its caption out the way the designs were measured:
// lines one em apart with the baseline at the foot of the ideographs, so a
// 255-twip label holds a line of 9-point text and a narrow label runs its
// text down one character a line. The CJK faces installed here have much
// taller line metrics than the faces the designs were drawn with, and would
// otherwise lose the feet of their characters to the label's edge.
#include <QLabel>

class QPainter;

namespace zk::desktop {

// Draws a caption that way into `area`, wrapped within its width, at its
// top, or centred in its height when `alignment` has Qt::AlignVCenter.
// Option buttons and check boxes draw their captions with it too.
void drawCaption(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
                 Qt::Alignment alignment, QPaintDevice* device);

class CaptionLabel : public QLabel {
 public:
    explicit CaptionLabel(QWidget* parent);

 protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zk::desktop

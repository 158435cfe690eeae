#pragma once
// A label that lays its caption out the way the designs were measured:
// lines one em apart with the baseline at the foot of the ideographs, so a
// 255-twip label holds a line of 9-point text and a narrow label runs its
// text down one character a line. The CJK faces installed here have much
// taller line metrics than the faces the designs were drawn with, and would
// otherwise lose the feet of their characters to the label's edge.
#include <QFont>
#include <QLabel>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace zk::desktop {

// A caption laid out that way, drawn into `area`: wrapped within its width,
// at its top, or centred in its height when `alignment` has
// Qt::AlignVCenter. Labels, buttons, option buttons and check boxes draw
// their captions with it. The layout is kept and drawn again as it is until
// the text, font, size of the area, alignment or resolution changes: windows
// are repainted far more often than their captions change, and laying out
// text is the dearest part of a paint.
class CaptionLayout {
 public:
    CaptionLayout();
    ~CaptionLayout();
    CaptionLayout(const CaptionLayout&) = delete;
    CaptionLayout& operator=(const CaptionLayout&) = delete;

    void draw(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
              Qt::Alignment alignment, QPaintDevice* device);
    // How many times the caption has been laid out.
    int layoutCount() const { return layoutCount_; }
    // The lines and the font of the last layout.
    int lineCount() const { return layout_ ? layout_->lineCount() : 0; }
    QFont drawnFont() const { return layout_ ? layout_->font() : QFont(); }

 private:
    void layOut(const QSizeF& size, const QString& text, const QFont& font, Qt::Alignment alignment,
                QPaintDevice* device);
    std::vector<QTextLine> startLayout(const QRectF& area, const QString& shown, const QFont& font,
                                       Qt::Alignment alignment, double lineHeight,
                                       QPaintDevice* device);

    std::unique_ptr<QTextLayout> layout_;
    double squeeze_ = 1.0;
    QString text_;
    QFont font_;
    QSizeF size_;
    Qt::Alignment alignment_;
    int dpi_ = 0;
    int layoutCount_ = 0;
};

class CaptionLabel : public QLabel {
 public:
    explicit CaptionLabel(QWidget* parent);
    const CaptionLayout& captionLayout() const { return caption_; }

 protected:
    void paintEvent(QPaintEvent* event) override;

 private:
    CaptionLayout caption_;
};

}  // namespace zk::desktop

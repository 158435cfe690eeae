#pragma once
// Captions as the designs were measured, and never cut off by their control.
//
// A line of a caption stands with its baseline at the foot of the
// ideographs, so a 255-twip label holds a line of 9-point text and a narrow
// label runs its text down one character a line: the CJK faces installed
// here have much taller line metrics than the faces the designs were drawn
// with, and would otherwise lose the feet of their characters to the
// label's edge. A caption of several lines keeps the face's own line
// spacing, so its lines never press into each other.
//
// A caption that does not fit its control at the design size (its width
// for one line, its height where it wraps) is drawn in a smaller size of the
// same face until it fits, and so is a wrapped caption that would leave one
// character alone on its last line, where a smaller size keeps it whole on
// fewer lines. Never below three quarters of the design size: a caption that
// does not fit even then is drawn at that size from the top, and a label
// scrolls it (caption_label.h).
#include <QFont>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace zk::desktop {

// The least size a caption is drawn in, as a share of its design size.
inline constexpr double LeastCaptionShrink = 0.75;

// The size of `font` on `device`, in pixels.
double emOf(const QFont& font, const QPaintDevice* device);

// `font` made smaller, in whole pixels, until `text` stands on one line of
// `width` pixels; never below the least size, where it may still be wider.
// One line of text that has no label to wrap in (a combo box's text, a list
// item) is fitted so first.
QFont fontFittingWidth(const QFont& font, const QString& text, double width,
                       const QPaintDevice* device);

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

    // Lays the caption out for an area of `size`, unless it already is.
    void prepare(const QSizeF& size, const QString& text, const QFont& font,
                 Qt::Alignment alignment, QPaintDevice* device);
    // Draws it, moved up by `scrolled` pixels.
    void draw(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
              Qt::Alignment alignment, QPaintDevice* device, double scrolled = 0);

    // How many times the caption has been laid out.
    int layoutCount() const { return layoutCount_; }
    // The lines and the font of the last layout.
    int lineCount() const { return fitted_ ? fitted_->layout->lineCount() : 0; }
    QFont drawnFont() const;
    // From one line to the next, in pixels.
    double lineSpacing() const { return fitted_ ? fitted_->lineSpacing : 0; }
    // The layout itself, in the design size, its lines placed within the
    // area once it is drawn scaled by `sizeFactor()`, and across by
    // `condensing()` as well (null before the first layout).
    const QTextLayout* textLayout() const { return fitted_ ? fitted_->layout.get() : nullptr; }
    double sizeFactor() const { return fitted_ ? fitted_->factor : 1.0; }
    double condensing() const { return fitted_ ? fitted_->squeeze : 1.0; }
    QSizeF areaSize() const { return fitted_ ? fitted_->size : QSizeF(); }
    // False when even the least size leaves lines below the area.
    bool fitsArea() const { return !fitted_ || fitted_->fits; }
    // From the area's top to the foot of the last line.
    double textHeight() const { return fitted_ ? fitted_->height : 0; }
    // A caption that does not fit is scrolled by whole lines: how many of
    // its lines stand whole, from the top of the first to the foot of the
    // last, in `height` (at least one), and the height those take.
    int wholeLinesIn(double height) const;
    double wholeLinesHeight(int lines) const;

    // A caption's layout as it was chosen, with what it was chosen for.
    struct Fitted {
        QString text;
        QFont font;
        QSizeF size;
        Qt::Alignment alignment;
        int dpi = 0;
        std::unique_ptr<QTextLayout> layout;
        double factor = 1.0;
        double squeeze = 1.0;
        double lineSpacing = 0;
        // From the top of a line to the foot of what it draws.
        double lineFoot = 0;
        bool fits = true;
        double height = 0;

        bool isFor(const QSizeF& size, const QString& text, const QFont& font,
                   Qt::Alignment alignment, int dpi) const;
    };

 private:
    struct Trial;
    std::shared_ptr<const Fitted> layOut(const QSizeF& size, const QString& text, const QFont& font,
                                         Qt::Alignment alignment, QPaintDevice* device) const;
    Trial sizeDown(const std::function<Trial(double, double)>& tryAt, const QString& shown,
                   const QFont& face, const QSizeF& size, double em, QPaintDevice* device) const;
    Trial trial(QTextLayout& layout, const QSizeF& size, Qt::Alignment alignment, bool column,
                double factor, double squeeze, double designEm) const;
    static double spaceLines(Trial& t, const std::vector<QTextLine>& lines,
                             const QTextLayout& layout, const QSizeF& size, bool column,
                             double factor, double em);

    // Shared with every caption laid out for the same text, font, area,
    // alignment and resolution (see caption_layout.cpp).
    std::shared_ptr<const Fitted> fitted_;
    int layoutCount_ = 0;
};

}  // namespace zk::desktop

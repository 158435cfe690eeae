#include "desktop/views/caption_layout.h"

#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/views/look.h"

namespace zk::desktop {

namespace {

// Where the baseline of a line sits below its top, in ems: ideographs then
// fill the line from top to bottom.
constexpr double BaselineEms = 0.88;
// A caption too long for a label one line high, even at the least size, is
// drawn up to a quarter narrower rather than lose its end.
constexpr double MostCondensing = 1.25;
// The spacing of a caption run down one character a line, in ems: the
// ideographs fill their em, and one em apart they would touch.
constexpr double LeastColumnSpacing = 1.1;
constexpr double MostColumnSpacing = 1.2;

QFont shrunk(const QFont& font, double factor) {
    if (factor >= 1.0) return font;
    QFont smaller = font;
    if (font.pointSizeF() > 0) {
        smaller.setPointSizeF(font.pointSizeF() * factor);
    } else {
        smaller.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    }
    return smaller;
}

// The designs were measured in faces whose blank is half an em wide, and
// captions line up their words with runs of blanks ("      答    题    卡").
// Our faces draw a blank far narrower, so a run of blanks is drawn as that
// many half ems: each two as one ideographic space, a last odd one as it is.
// A single blank between words stays the face's own.
QString withDesignBlanks(const QString& text) {
    if (!text.contains(QLatin1String("  "))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != QLatin1Char(' ')) {
            out += text.at(i++);
            continue;
        }
        qsizetype run = 0;
        while (i + run < text.size() && text.at(i + run) == QLatin1Char(' ')) ++run;
        i += run;
        if (run == 1) {
            out += QLatin1Char(' ');
            continue;
        }
        out += QString(run / 2, QChar(0x3000));
        if (run % 2 != 0) out += QLatin1Char(' ');
    }
    return out;
}

// A caption none of whose characters fits twice across its area runs down
// one character a line.
bool runsDown(const QFont& font, const QSizeF& area, const QString& text, QPaintDevice* device) {
    if (text.size() < 2 || text.contains(QChar::LineSeparator)) return false;
    // No character of a caption is a quarter of an em wider than an
    // ideograph: an area that wide needs no look at each character.
    if (area.width() >= 2.5 * emOf(font, device)) return false;
    const QFontMetricsF metrics(font, device);
    for (const QChar c : text) {
        if (2 * metrics.horizontalAdvance(c) <= area.width()) return false;
    }
    return true;
}

// The sizes a caption is tried in, as shares of its design size `em`, from
// the design size down: each whole pixel to the em below it, then the least
// size. Every size a caption is drawn in has its glyphs drawn anew: whole
// pixels keep the sizes few and shared by all the captions of a design size.
std::vector<double> sizesDownFrom(double em) {
    std::vector<double> factors{1.0};
    const double least = LeastCaptionShrink * em;
    for (double pixels = std::ceil(em - 1e-6) - 1; pixels > least + 1e-6; --pixels) {
        factors.push_back(pixels / em);
    }
    if (em > least) factors.push_back(LeastCaptionShrink);
    return factors;
}

// Where the area's height holds the characters of such a column only one em
// apart, they are drawn that much smaller, down to the least size.
double columnFactor(double em, const QSizeF& area, const QString& text) {
    const double fits = area.height() / (LeastColumnSpacing * double(text.size()));
    return fits >= em ? 1.0 : std::max(LeastCaptionShrink, fits / em);
}

}  // namespace

double emOf(const QFont& font, const QPaintDevice* device) {
    return font.pointSizeF() > 0 ? font.pointSizeF() * device->logicalDpiY() / 72.0
                                 : font.pixelSize();
}

QFont fontFittingWidth(const QFont& font, const QString& text, double width,
                       const QPaintDevice* device) {
    const double natural = QFontMetricsF(font, device).horizontalAdvance(text);
    if (width <= 0 || natural <= width) return font;
    const double em = emOf(font, device);
    const int least = int(std::ceil(LeastCaptionShrink * em));
    int pixels = std::max(least, int(std::floor(em * width / natural)));
    QFont fitted = font;
    // Glyphs do not narrow exactly with their size.
    for (;; --pixels) {
        fitted.setPixelSize(pixels);
        if (pixels <= least || QFontMetricsF(fitted, device).horizontalAdvance(text) <= width) {
            return fitted;
        }
    }
}

// One way of breaking the caption into lines, at one size.
struct CaptionLayout::Trial {
    double factor = 1.0;    // the share of the design size it is drawn at
    double squeeze = 1.0;   // and how much narrower across
    double height = 0;      // from the area's top to the foot of the last line
    double spacing = 0;     // from one line to the next, in pixels
    double foot = 0;        // from the top of any line to the foot of what it draws
    bool fits = false;      // every line within the area
    bool loneLast = false;  // a wrapped last line of one character
    int lines = 0;
};

CaptionLayout::CaptionLayout() = default;
CaptionLayout::~CaptionLayout() = default;

bool CaptionLayout::Fitted::isFor(const QSizeF& area, const QString& caption, const QFont& face,
                                  Qt::Alignment align, int resolution) const {
    return text == caption && size == area && alignment == align && dpi == resolution &&
           font == face;
}

namespace {

// The layouts of the captions now shown, found by their text. Screens
// repeat captions control for control (the answer card's hundred and forty
// "[A]" to "[D]" cells, the self-scoring windows' "评分"), and fitting one
// can take a dozen trial layouts: a caption the same as one already laid
// out shares its layout. The layouts belong to the captions that draw them;
// the cache only remembers them while one of those is alive.
class FittedCaptions {
 public:
    std::shared_ptr<const CaptionLayout::Fitted> find(const QSizeF& size, const QString& text,
                                                      const QFont& font, Qt::Alignment alignment,
                                                      int dpi) const {
        for (auto it = entries_.find(text); it != entries_.end() && it.key() == text; ++it) {
            auto fitted = it.value().lock();
            if (fitted && fitted->isFor(size, text, font, alignment, dpi)) return fitted;
        }
        return nullptr;
    }

    void add(const std::shared_ptr<const CaptionLayout::Fitted>& fitted) {
        if (entries_.size() >= purgeAt_) {
            entries_.removeIf([](const auto& entry) { return entry.value().expired(); });
            purgeAt_ = std::max<qsizetype>(MinPurge, 2 * entries_.size());
        }
        entries_.insert(fitted->text, fitted);
    }

 private:
    static constexpr qsizetype MinPurge = 256;
    QMultiHash<QString, std::weak_ptr<const CaptionLayout::Fitted>> entries_;
    qsizetype purgeAt_ = MinPurge;
};

FittedCaptions& fittedCaptions() {
    static FittedCaptions captions;
    return captions;
}

}  // namespace

void CaptionLayout::prepare(const QSizeF& size, const QString& text, const QFont& font,
                            Qt::Alignment alignment, QPaintDevice* device) {
    const int dpi = device->logicalDpiY();
    if (fitted_ && fitted_->isFor(size, text, font, alignment, dpi)) return;
    ++layoutCount_;
    fitted_ = fittedCaptions().find(size, text, font, alignment, dpi);
    if (fitted_) return;
    fitted_ = layOut(size, text, font, alignment, device);
    fittedCaptions().add(fitted_);
}

void CaptionLayout::draw(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
                         Qt::Alignment alignment, QPaintDevice* device, double scrolled) {
    if (text.isEmpty() || area.width() <= 0) return;
    prepare(area.size(), text, font, alignment, device);
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    p.translate(area.topLeft() - QPointF(0, scrolled));
    p.scale(fitted_->squeeze * fitted_->factor, fitted_->factor);
    fitted_->layout->draw(&p, QPointF(0, 0));
    p.restore();
}

int CaptionLayout::wholeLinesIn(double height) const {
    if (!fitted_ || fitted_->lineSpacing <= 0) return 1;
    const int below = int(std::floor((height - fitted_->lineFoot + 0.5) / fitted_->lineSpacing));
    return std::clamp(below + 1, 1, std::max(1, lineCount()));
}

double CaptionLayout::wholeLinesHeight(int lines) const {
    return fitted_ ? fitted_->lineSpacing * (lines - 1) + fitted_->lineFoot : 0;
}

QFont CaptionLayout::drawnFont() const {
    return fitted_ ? shrunk(fitted_->layout->font(), fitted_->factor) : QFont();
}

// Breaks the caption, laid out in its design size, into lines for drawing
// at `factor` of that size and `squeeze` across: lines as wide as the area
// once drawn. Places them in pixels of the drawn size and says whether they
// fit.
CaptionLayout::Trial CaptionLayout::trial(QTextLayout& layout, const QSizeF& size,
                                          Qt::Alignment alignment, bool column, double factor,
                                          double squeeze, double designEm) const {
    Trial t;
    t.factor = factor;
    t.squeeze = squeeze;
    const QString& shown = layout.text();
    layout.beginLayout();
    std::vector<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(size.width() / (squeeze * factor));
        lines.push_back(line);
    }
    t.lines = int(lines.size());
    const double em = designEm * factor;
    const double lineHeight = std::ceil(em);
    t.spacing = lineHeight;
    if (lines.empty()) {
        layout.endLayout();
        t.fits = true;
        return t;
    }

    const double count = double(lines.size());
    const double foot = spaceLines(t, lines, layout, size, column, factor, em);
    const double block = t.spacing * (count - 1) + foot;
    t.fits = block <= size.height() + 0.5;
    const QTextLine last = lines.back();
    t.loneLast = !column && lines.size() > 1 &&
                 shown.mid(last.textStart(), last.textLength()).trimmed().size() == 1 &&
                 shown.at(last.textStart() - 1) != QChar::LineSeparator;

    double top = 0;
    if (t.fits && (alignment & Qt::AlignVCenter)) {
        top = std::max(0.0, std::floor((size.height() - block) / 2));
    }
    t.height = top + block;
    for (QTextLine& line : lines) {
        // In the layout's own units, which are drawn `factor` as large.
        line.setPosition(QPointF(0, (top + BaselineEms * em) / factor - line.ascent()));
        top += t.spacing;
    }
    layout.endLayout();
    return t;
}

// How far apart the lines stand (into `t`), and how far below the last
// one's top the block ends.
double CaptionLayout::spaceLines(Trial& t, const std::vector<QTextLine>& lines,
                                 const QTextLayout& layout, const QSizeF& size, bool column,
                                 double factor, double em) {
    const QFontMetricsF metrics(layout.font());
    const double lineHeight = std::ceil(em);
    double foot = lineHeight;
    if (column) {
        // Up to a fifth of an em apart where the height allows.
        t.spacing =
            std::max(lineHeight, std::min(std::floor(MostColumnSpacing * em),
                                          std::floor(size.height() / double(lines.size()))));
    } else if (lines.size() > 1) {
        // Lines of text keep the face's own spacing, and the last one room
        // for what it draws below the foot of the ideographs (descenders of
        // Latin letters).
        t.spacing = std::round(metrics.lineSpacing() * factor);
        const QString lastText =
            layout.text().mid(lines.back().textStart(), lines.back().textLength());
        const double below = std::max(0.0, metrics.tightBoundingRect(lastText).bottom() * factor);
        foot = std::max(lineHeight, std::ceil(BaselineEms * em + below));
    }
    // Any line may draw below the ideographs' foot, as far as the face
    // reaches.
    t.foot = column
                 ? lineHeight
                 : std::max(lineHeight, std::ceil(BaselineEms * em + metrics.descent() * factor));
    return foot;
}

// From the design size down: the first size at which the caption fits, or
// for a lone last character, a smaller one that saves a line. Too long for
// a label one line high even so, it is condensed and keeps its end.
CaptionLayout::Trial CaptionLayout::sizeDown(const std::function<Trial(double, double)>& tryAt,
                                             const QString& shown, const QFont& face,
                                             const QSizeF& size, double em,
                                             QPaintDevice* device) const {
    Trial chosen;
    bool tried = false;
    const std::vector<double> factors = sizesDownFrom(em);
    for (std::size_t step = 0; step < factors.size(); ++step) {
        const Trial t = tryAt(factors[step], 1.0);
        const bool first = !tried || !chosen.fits;
        if (first && (t.fits || step + 1 == factors.size())) {
            chosen = t;
            tried = true;
            if (chosen.fits && !chosen.loneLast) break;
        } else if (!first && t.fits && t.lines < chosen.lines) {
            chosen = t;
            break;
        }
    }
    if (!chosen.fits && !shown.contains(QChar::LineSeparator)) {
        const double natural =
            QFontMetricsF(face, device).horizontalAdvance(shown) * LeastCaptionShrink;
        if (natural > size.width() && natural <= size.width() * MostCondensing) {
            // A pixel to spare, so that rounding cannot wrap it after all.
            const Trial condensed =
                tryAt(LeastCaptionShrink, size.width() / std::ceil(natural + 1));
            if (condensed.fits) chosen = condensed;
        }
    }
    return chosen;
}

// The caption is shaped once, in its design size, and drawn scaled to the
// size it fits at: the sizes tried only break it into lines again, and no
// size below the design size costs a font of its own.
std::shared_ptr<const CaptionLayout::Fitted> CaptionLayout::layOut(const QSizeF& size,
                                                                   const QString& text,
                                                                   const QFont& designFont,
                                                                   Qt::Alignment alignment,
                                                                   QPaintDevice* device) const {
    QString shown = withDesignBlanks(text);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont face = withInstalledFace(designFont);
    const double em = emOf(face, device);
    auto layout = std::make_unique<QTextLayout>(shown, face, device);
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);

    const bool column = runsDown(face, size, shown, device);
    // The layout's lines stand as the last trial broke them.
    Trial last;
    const auto tryAt = [&](double factor, double squeeze) {
        last = trial(*layout, size, alignment, column, factor, squeeze, em);
        return last;
    };
    const Trial chosen = column ? tryAt(columnFactor(em, size, shown), 1.0)
                                : sizeDown(tryAt, shown, face, size, em, device);
    // Broken again only where an earlier trial than the last was chosen.
    if (last.factor != chosen.factor || last.squeeze != chosen.squeeze) {
        tryAt(chosen.factor, chosen.squeeze);
    }

    auto fitted = std::make_shared<Fitted>();
    fitted->text = text;
    fitted->font = designFont;
    fitted->size = size;
    fitted->alignment = alignment;
    fitted->dpi = device->logicalDpiY();
    fitted->layout = std::move(layout);
    fitted->factor = chosen.factor;
    fitted->squeeze = chosen.squeeze;
    fitted->fits = chosen.fits;
    fitted->height = chosen.height;
    fitted->lineSpacing = chosen.spacing;
    fitted->lineFoot = chosen.foot;
    return fitted;
}

}  // namespace zk::desktop

#include "desktop/caption_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "desktop/look.h"

namespace zk::desktop {

namespace {

// Where the baseline of a line sits below its top, in ems: ideographs then
// fill the line from top to bottom.
constexpr double BaselineEms = 0.88;
// A one-line label whose caption is at most a quarter wider than the label
// is drawn a little narrower instead of losing its end.
constexpr double MostCondensing = 1.25;
// The widest line spacing, in ems.
constexpr double MostSpacing = 1.2;
// The narrowest spacing of a caption run down one character a line: the
// ideographs fill their em, and one em apart they would touch.
constexpr double LeastColumnSpacing = 1.1;
// A caption whose lines would run out of the bottom of its label is drawn
// smaller, in these steps, down to this share of its size: the installed
// Chinese faces are wider than those the designs were measured with, and a
// long chapter name would otherwise lose its last line.
constexpr double ShrinkStep = 0.95;
constexpr double LeastShrink = 0.7;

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

// A caption none of whose characters fits twice across its label runs down
// one character a line. Where the label's height holds them only one em
// apart, they are drawn that much smaller.
QFont fitColumn(const QFont& font, double em, const QRectF& area, const QString& text,
                QPaintDevice* device) {
    if (text.size() < 2 || text.contains(QChar::LineSeparator)) return font;
    const QFontMetricsF metrics(font, device);
    for (const QChar c : text) {
        if (2 * metrics.horizontalAdvance(c) <= area.width()) return font;
    }
    const double fits = area.height() / (LeastColumnSpacing * double(text.size()));
    if (fits >= em) return font;
    QFont smaller = font;
    if (font.pointSizeF() > 0) {
        smaller.setPointSizeF(font.pointSizeF() * fits / em);
    } else {
        smaller.setPixelSize(std::max(1, int(fits)));
    }
    return smaller;
}

double emOf(const QFont& font, QPaintDevice* device) {
    return font.pointSizeF() > 0 ? font.pointSizeF() * device->logicalDpiY() / 72.0
                                 : font.pixelSize();
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(0);
    setIndent(0);
}

CaptionLayout::CaptionLayout() = default;
CaptionLayout::~CaptionLayout() = default;

void CaptionLayout::draw(QPainter& p, const QRectF& area, const QString& text, const QFont& font,
                         Qt::Alignment alignment, QPaintDevice* device) {
    if (text.isEmpty() || area.width() <= 0) return;
    if (!layout_ || text != text_ || font != font_ || area.size() != size_ ||
        alignment != alignment_ || device->logicalDpiY() != dpi_) {
        layOut(area.size(), text, font, alignment, device);
    }
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.scale(squeeze_, 1.0);
    layout_->draw(&p, QPointF(0, 0));
    p.restore();
}

// Lays the caption out in lines as wide as the area; the layout is left
// open for the caller to place the lines.
std::vector<QTextLine> CaptionLayout::startLayout(const QRectF& area, const QString& shown,
                                                  const QFont& font, Qt::Alignment alignment,
                                                  double lineHeight, QPaintDevice* device) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_ = std::make_unique<QTextLayout>(shown, font, device);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);

    // One line high and only a little too long: condense it to fit.
    const double natural = QFontMetricsF(font, device).horizontalAdvance(shown);
    squeeze_ = 1.0;
    if (!shown.contains(QChar::LineSeparator) && area.height() < 2 * lineHeight &&
        natural > area.width() && natural <= area.width() * MostCondensing) {
        squeeze_ = area.width() / natural;
    }

    layout_->beginLayout();
    std::vector<QTextLine> lines;
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(area.width() / squeeze_);
        lines.push_back(line);
    }
    return lines;
}

void CaptionLayout::layOut(const QSizeF& size, const QString& text, const QFont& designFont,
                           Qt::Alignment alignment, QPaintDevice* device) {
    ++layoutCount_;
    text_ = text;
    font_ = designFont;
    size_ = size;
    alignment_ = alignment;
    dpi_ = device->logicalDpiY();
    const QRectF area(QPointF(0, 0), size);
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont face = withInstalledFace(designFont);
    const QFont columnFont = fitColumn(face, emOf(face, device), area, shown, device);
    QFont font;
    double em = 0, lineHeight = 0;
    std::vector<QTextLine> lines;
    for (double factor = 1.0;; factor *= ShrinkStep) {
        font = shrunk(columnFont, factor);
        em = emOf(font, device);
        lineHeight = std::ceil(em);
        lines = startLayout(area, shown, font, alignment, lineHeight, device);
        const bool fits = double(lines.size()) * lineHeight <= area.height() + 0.5;
        if (fits || lines.size() < 2 || factor * ShrinkStep < LeastShrink) break;
        layout_->endLayout();
    }

    // Lines one em apart, as the designs were measured; where there is
    // height to spare, up to a fifth of an em more, which keeps the
    // descenders of Latin text clear of the next line.
    const double spacing = std::max(
        lineHeight,
        std::min(std::floor(MostSpacing * em), std::floor(area.height() / double(lines.size()))));
    double top = 0;
    if (alignment & Qt::AlignVCenter) {
        const double block = spacing * double(lines.size() - 1) + lineHeight;
        top = std::max(0.0, std::floor((area.height() - block) / 2));
    }
    for (QTextLine& line : lines) {
        line.setPosition(QPointF(0, top + BaselineEms * em - line.ascent()));
        top += spacing;
    }
    layout_->endLayout();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    caption_.draw(p, contentsRect(), text(), font(), alignment() & Qt::AlignHorizontal_Mask, this);
}

}  // namespace zk::desktop

// Frames, lines and pictures, and the factory of every kind's view.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "desktop/views/look.h"
#include "desktop/views/pictures.h"
#include "desktop/views/views.h"
#include "exam/shared/screen.h"

namespace zk::desktop {

namespace {

// Where a frame's caption begins, from the frame's left edge, in pixels of
// the design.
constexpr int CaptionIndent = 8;
constexpr int TwipsPerPoint = 20;

// The caption of a frame, cut into its top edge. A widget of its own, kept
// above the frame's controls: designs place their inner frames and options
// a little way into the caption's height, and drawn on the frame itself the
// caption would lose its lower part under them. Where a control of the
// frame covers the caption at the design's own place and size, the design
// means it hidden ("Frame1" under an inner frame at the frame's corner): it
// goes below the frame's controls then, as a frame's controls are drawn
// over its caption.
class FrameCaption : public QWidget {
 public:
    explicit FrameCaption(QWidget* frame) : QWidget(frame) {
        setObjectName(QStringLiteral("frameCaption"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAutoFillBackground(true);
    }
    void setCaption(const QString& caption) {
        caption_ = caption;
        update();
    }
    const QString& caption() const { return caption_; }

 protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
    }

 private:
    QString caption_;
};

// A frame: an etched rectangle with its caption cut into the top edge.
class FrameWidget : public QWidget {
 public:
    explicit FrameWidget(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        caption_ = new FrameCaption(this);
        caption_->hide();
    }
    void setCaption(const QString& caption) {
        caption_->setCaption(caption);
        placeCaption();
    }
    // Asked whenever the frame's controls are stacked anew.
    void setCoveredByDesign(std::function<bool()> covered) {
        covered_ = std::move(covered);
        stackCaption();
    }

 protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect box = rect().adjusted(0, captionBand() / 2, -2, -2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(box);
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(box.translated(1, 1));
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        placeCaption();
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange) placeCaption();
    }
    // Every control put into the frame, and every one raised later, goes
    // below the caption, or above it where the design covers it.
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        if (!caption_ || event->type() != QEvent::ChildAdded || event->child() == caption_) return;
        event->child()->installEventFilter(this);
        stackCaption();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange && watched != caption_ && caption_) {
            stackCaption();
        }
        return QWidget::eventFilter(watched, event);
    }

 private:
    // The height of the caption: one line of the frame's font, the
    // frame's top edge running through its middle.
    int captionBand() const { return QFontMetrics(font()).height(); }
    void placeCaption() {
        const QString& caption = caption_->caption();
        if (caption.isEmpty()) {
            caption_->hide();
            update();
            return;
        }
        const int width = QFontMetrics(font()).horizontalAdvance(caption);
        caption_->setGeometry(8, 0, std::min(width + 4, std::max(0, this->width() - 12)),
                              captionBand());
        caption_->show();
        stackCaption();
        update();
    }
    void stackCaption() {
        if (covered_ && covered_()) {
            caption_->lower();
        } else {
            caption_->raise();
        }
    }

    FrameCaption* caption_ = nullptr;
    std::function<bool()> covered_;
};

// The caption's area in the design, in twips: from its indent, one em of
// its font high, each ideograph an em across and every other character
// half an em, as in the faces the designs were measured in.
QRect designCaptionArea(const exam::Control& frame) {
    const int em = int(std::lround(frame.font.size * TwipsPerPoint));
    const QString caption = QString::fromStdString(frame.text);
    int halfEms = 0;
    for (const char32_t c : caption.toUcs4()) halfEms += c >= 0x2E80 ? 2 : 1;
    return QRect(CaptionIndent * TwipsPerPixel, 0, halfEms * em / 2, em);
}

// A line between two points, drawn on a widget just large enough for it.
class LineWidget : public QWidget {
 public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setEnds(QPoint from, QPoint to) {
        from_ = from;
        to_ = to;
        update();
    }

 protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawLine(from_, to_);
    }

 private:
    QPoint from_, to_;
};

class PictureWidget : public QWidget {
 public:
    PictureWidget(QWidget* parent, bool border) : QWidget(parent), border_(border) {
        setAutoFillBackground(true);
    }
    void setPictureName(const std::string& name) {
        if (name == name_) return;
        name_ = name;
        picture_ = QPixmap();
        update();
    }
    void setScale(double scale) {
        if (scale == scale_) return;
        scale_ = scale;
        picture_ = QPixmap();
        update();
    }

 protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture_.isNull() && hasPicture(name_)) {
            picture_ = picture(name_, devicePixelRatioF(), scale_);
        }
        if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
        if (border_) {
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

 private:
    bool border_;
    double scale_ = 1.0;
    std::string name_;
    QPixmap picture_;
};

}  // namespace

// ---------------------------------------------------------------- frames

FrameView::FrameView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    auto* frame = new FrameWidget(container);
    adopt(frame);
    frame->setCoveredByDesign([this] { return captionCoveredByDesign(); });
}

// Decided in twips, where the design placed everything: our faces are
// taller, so controls that stand just below the caption in the design reach
// into it on screen, and those must not hide it.
bool FrameView::captionCoveredByDesign() const {
    const exam::Control* frame = current();
    if (!frame || frame->text.empty()) return false;
    const QRect caption = designCaptionArea(*frame);
    for (const exam::Control& c : screen().controls()) {
        if (c.design->container == key() &&
            QRect(c.left, c.top, c.width, c.height).contains(caption)) {
            return true;
        }
    }
    return false;
}

void FrameView::applyOwn(const exam::Control& control, exam::Prop prop) {
    if (prop == exam::Prop::Caption) {
        static_cast<FrameWidget*>(widget())->setCaption(QString::fromStdString(control.text));
    }
}

// ---------------------------------------------------------------- lines

LineView::LineView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    adopt(new LineWidget(container));
}

void LineView::applyGeometry(const exam::Control& control) {
    const auto& d = *control.design;
    const bool onWindow = container() == &window().surface();
    const QPoint a = window().placed(d.left, d.top, 0, 0, onWindow).topLeft();
    const QPoint b = window().placed(d.x2, d.y2, 0, 0, onWindow).topLeft();
    const QPoint origin(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QSize size(std::abs(a.x() - b.x()) + 1, std::abs(a.y() - b.y()) + 1);
    widget()->setGeometry(QRect(origin, size));
    static_cast<LineWidget*>(widget())->setEnds(a - origin, b - origin);
}

// ---------------------------------------------------------------- pictures

PictureView::PictureView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    adopt(new PictureWidget(container, control.design->border));
}

void PictureView::applyGeometry(const exam::Control& control) {
    ControlView::applyGeometry(control);
    static_cast<PictureWidget*>(widget())->setScale(window().scale());
}

void PictureView::applyOwn(const exam::Control& control, exam::Prop prop) {
    // A picture control names its picture in its caption.
    if (prop == exam::Prop::Caption)
        static_cast<PictureWidget*>(widget())->setPictureName(control.text);
}

// ---------------------------------------------------------------- every kind

ControlView* createView(ViewHost& window, const exam::Control& control, QWidget* container) {
    switch (control.kind()) {
        case exam::ControlKind::Label: return new LabelView(window, control, container);
        case exam::ControlKind::CommandButton:
            return new CommandButtonView(window, control, container);
        case exam::ControlKind::OptionButton:
            return new OptionButtonView(window, control, container);
        case exam::ControlKind::CheckBox: return new CheckBoxView(window, control, container);
        case exam::ControlKind::TextBox: return new TextBoxView(window, control, container);
        case exam::ControlKind::ComboBox: return new ComboBoxView(window, control, container);
        case exam::ControlKind::ListBox: return new ListBoxView(window, control, container);
        case exam::ControlKind::Frame: return new FrameView(window, control, container);
        case exam::ControlKind::Line: return new LineView(window, control, container);
        case exam::ControlKind::Picture: return new PictureView(window, control, container);
        case exam::ControlKind::Timer: return nullptr;  // ticks, draws nothing
    }
    return nullptr;
}

}  // namespace zk::desktop

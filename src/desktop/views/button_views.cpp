// Labels, command buttons, option buttons and check boxes.
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "desktop/views/caption_label.h"
#include "desktop/views/look.h"
#include "desktop/views/views.h"
#include "exam/shared/screen.h"

namespace zk::desktop {

namespace {

// An option button or check box whose caption wraps within its width and
// stands centred in its height, and which takes a click anywhere on it.
template <class Base, QStyle::ControlElement Element, QStyle::SubElement Contents>
class WrappingChoice : public Base, public CaptionHolder {
 public:
    using Base::Base;
    const CaptionLayout& captionLayout() const override { return caption_; }

 protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        this->initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        p.drawControl(Element, option);
        const QRect area = this->style()->subElementRect(Contents, &option, this);
        p.setPen(this->palette().color(this->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        caption_.draw(p, area, caption, this->font(), Qt::AlignLeft | Qt::AlignVCenter, this);
    }
    bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }

 private:
    CaptionLayout caption_;
};

// A command button whose caption wraps within its width, centred.
class WrappingPushButton : public QPushButton, public CaptionHolder {
 public:
    using QPushButton::QPushButton;
    const CaptionLayout& captionLayout() const override { return caption_; }

 protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        QString caption = option.text;
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        // The access-key marker is not drawn: "&&" shows one ampersand.
        caption.replace(QStringLiteral("&&"), QChar(0xE000)).remove(QLatin1Char('&'));
        caption.replace(QChar(0xE000), QLatin1Char('&'));
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        caption_.draw(p, area, caption, font(), Qt::AlignHCenter | Qt::AlignVCenter, this);
    }

 private:
    CaptionLayout caption_;
};

using WrappingRadioButton =
    WrappingChoice<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents>;
using WrappingCheckBox =
    WrappingChoice<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents>;

}  // namespace

// ---------------------------------------------------------------- labels

LabelView::LabelView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control), transparent_(control.design->transparent) {
    // Captions wrap within the label's width; a label one character wide
    // therefore runs its text down one character a line.
    label_ = new CaptionLabel(container);
    if (control.design->border) {
        label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label_->setLineWidth(1);
        // The text keeps clear of the border.
        label_->setContentsMargins(2, 1, 2, 1);
    }
    if (control.design->linkPointer) label_->setCursor(Qt::PointingHandCursor);
    adopt(label_);
}

void LabelView::applyColors(const exam::Control& control) {
    ControlView::applyColors(control);
    label_->setAutoFillBackground(!transparent_);
}

void LabelView::applyOwn(const exam::Control& control, exam::Prop prop) {
    switch (prop) {
        case exam::Prop::Caption: {
            static_cast<CaptionLabel*>(label_)->setCaption(displayText(control.text));
            break;
        }
        case exam::Prop::Alignment:
            label_->setAlignment(horizontalAlignment(control.alignment) | Qt::AlignTop);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- command buttons

CommandButtonView::CommandButtonView(ViewHost& window, const exam::Control& control,
                                     QWidget* container)
    : ControlView(window, control), graphical_(control.design->graphical) {
    button_ = new WrappingPushButton(container);
    button_->setAutoDefault(false);
    connect(button_, &QPushButton::clicked, this, [this] { sendClick(); });
    adopt(button_);
}

void CommandButtonView::applyColors(const exam::Control& control) {
    // A standard button keeps the look of the platform; a graphical one is
    // painted in its own background colour.
    if (!graphical_) return;
    QPalette palette = button_->palette();
    palette.setColor(QPalette::Button, toQColor(control.backColor));
    button_->setPalette(palette);
}

void CommandButtonView::applyOwn(const exam::Control& control, exam::Prop prop) {
    if (prop == exam::Prop::Caption) {
        const QString text = QString::fromStdString(control.text);
        if (button_->text() != text) button_->setText(text);
    }
}

// ---------------------------------------------------------------- option buttons

OptionButtonView::OptionButtonView(ViewHost& window, const exam::Control& control,
                                   QWidget* container)
    : ControlView(window, control) {
    radio_ = new WrappingRadioButton(container);
    // The screen layer keeps each group to one selected button; Qt must
    // not second-guess it.
    radio_->setAutoExclusive(false);
    radio_->setAutoFillBackground(true);
    connect(radio_, &QRadioButton::clicked, this, [this] { sendClick(); });
    adopt(radio_);
}

void OptionButtonView::applyOwn(const exam::Control& control, exam::Prop prop) {
    const QSignalBlocker quiet(radio_);
    if (prop == exam::Prop::Caption) {
        radio_->setText(QString::fromStdString(control.text));
    } else if (prop == exam::Prop::Value) {
        radio_->setChecked(control.optionValue);
    }
}

// The dot grows and shrinks with the caption's font when the window scales.
void OptionButtonView::applyFont(const exam::Control& control) {
    ControlView::applyFont(control);
    setIndicatorScale(*radio_, window().scale());
}

// ---------------------------------------------------------------- check boxes

CheckBoxView::CheckBoxView(ViewHost& window, const exam::Control& control, QWidget* container)
    : ControlView(window, control) {
    box_ = new WrappingCheckBox(container);
    box_->setAutoFillBackground(true);
    connect(box_, &QCheckBox::clicked, this, [this] { sendClick(); });
    adopt(box_);
}

void CheckBoxView::applyOwn(const exam::Control& control, exam::Prop prop) {
    const QSignalBlocker quiet(box_);
    if (prop == exam::Prop::Caption) {
        box_->setText(QString::fromStdString(control.text));
    } else if (prop == exam::Prop::Value) {
        box_->setCheckState(control.checkValue == 1   ? Qt::Checked
                            : control.checkValue == 2 ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
    }
}

// The square grows and shrinks with the caption's font when the window scales.
void CheckBoxView::applyFont(const exam::Control& control) {
    ControlView::applyFont(control);
    setIndicatorScale(*box_, window().scale());
}

}  // namespace zk::desktop

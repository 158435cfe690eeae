/*
 * Declares one ControlView subclass for each control kind, each holding the Qt widget it shows
 * that control with. A view is built from the window's ViewHost, the control and the container
 * widget it goes into. applyOwn takes one Prop of the control at a time, for the properties the
 * kind handles itself. applyColors, applyFont and applyGeometry are overridden only where a kind
 * departs from the base class's handling. Text boxes and combo boxes also filter their widgets'
 * events.
 */
#pragma once
// The view of each control kind (see control_view.h).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/views/control_view.h"

// Only pointers to these types are held below, so forward declarations are enough and their
// headers stay out of every file that includes this one.
class QFocusEvent;
class QLineEdit;
class QTextEdit;

namespace zk::desktop {

class LabelView : public ControlView {
 public:
    LabelView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    void applyColors(const exam::Control& control) override;

 private:
    QLabel* label_;
    bool transparent_;
};

class CommandButtonView : public ControlView {
 public:
    CommandButtonView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    void applyColors(const exam::Control& control) override;

 private:
    QPushButton* button_;
    bool graphical_;
};

class OptionButtonView : public ControlView {
 public:
    OptionButtonView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    void applyFont(const exam::Control& control) override;

 private:
    QRadioButton* radio_;
};

class CheckBoxView : public ControlView {
 public:
    CheckBoxView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    void applyFont(const exam::Control& control) override;

 private:
    QCheckBox* box_;
};

// Single-line boxes are line edits; multi-line boxes are plain-text edits
// that keep the CR LF of the screen layer's text.
class TextBoxView : public ControlView {
 public:
    TextBoxView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    // As with QObject::eventFilter, returning true stops the event before the watched widget sees
    // it.
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    QString shownText() const;
    void learnerEdited();
    void replaceUndoably(const QString& text);
    void replaceForGood(const QString& text);
    void showFromStart();
    void selectAllOnKeyboardEntry(const QFocusEvent& event);
    void deselectOnLeaving(const QFocusEvent& event);

    // Both start null, so any code that reaches either one must check it first.
    QLineEdit* line_ = nullptr;
    QTextEdit* edit_ = nullptr;
    // The box has shown its first text.
    bool filled_ = false;
};

class ComboBoxView : public ControlView {
 public:
    ComboBoxView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    void applyColors(const exam::Control& control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    void showText(const QString& text);
    void fitText();
    QComboBox* combo_;
};

class ListBoxView : public ControlView {
 public:
    ListBoxView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;

 private:
    QListWidget* list_;
};

class FrameView : public ControlView {
 public:
    FrameView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;

 private:
    // A control of the frame covers its caption at the design's place and
    // size.
    bool captionCoveredByDesign() const;
};

class LineView : public ControlView {
 public:
    LineView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    // A line has no properties or font of its own to apply, so both overrides do nothing and only
    // its geometry is taken from the control.
    void applyOwn(const exam::Control&, exam::Prop) override {}
    void applyGeometry(const exam::Control& control) override;
    void applyFont(const exam::Control&) override {}
};

class PictureView : public ControlView {
 public:
    PictureView(ViewHost& window, const exam::Control& control, QWidget* container);

 protected:
    void applyOwn(const exam::Control& control, exam::Prop prop) override;
    // Overridden here and in LineView, so these two kinds place themselves differently from the
    // base class.
    void applyGeometry(const exam::Control& control) override;
};

}  // namespace zk::desktop

#pragma once
// One control of a loaded screen as a Qt widget. A view creates its widget
// from the control's current values, applies every later change the screen
// layer reports, and hands the learner's own actions back to the screen
// layer. Changes made by code are applied with the widget's signals blocked,
// so they never come back as learner events.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <string>

#include "desktop/views/view_host.h"
#include "exam/shared/control.h"

namespace exam {
class Screen;
}

namespace zk::desktop {

// Where a view sends what the learner does.
class LearnerInput {
 public:
    virtual ~LearnerInput() = default;
    virtual bool click(exam::Screen& screen, const std::string& name, int index) = 0;
    virtual bool pick(exam::Screen& screen, const std::string& name, int index, int item) = 0;
    virtual bool type(exam::Screen& screen, const std::string& name, int index,
                      const std::string& text) = 0;
    virtual bool mouseDown(exam::Screen& screen, const std::string& name, int index, int button,
                           int shift, double x, double y) = 0;
    virtual bool focus(exam::Screen& screen, const std::string& name, int index) = 0;
    virtual bool closeWindow(exam::Screen& screen) = 0;
};

class ControlView : public QObject {
 public:
    ControlView(ViewHost& window, const exam::Control& control);

    QWidget* widget() const { return widget_; }
    const std::string& key() const { return key_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    exam::ControlKind kind() const { return kind_; }
    // Buttons, boxes and frames are windows of their own and lie above the
    // labels, lines and pictures drawn on their container.
    bool windowed() const;

    // Shows one changed property; applyAll shows every one, at creation.
    void apply(const exam::Control& control, exam::Prop prop);
    void applyAll(const exam::Control& control);
    // Places and sizes the widget and its font again at the window's scale.
    void applyLayout(const exam::Control& control);

 protected:
    // Puts the widget in place; the kinds call it from their constructors.
    void adopt(QWidget* widget);
    virtual void applyOwn(const exam::Control& control, exam::Prop prop) = 0;
    virtual void applyGeometry(const exam::Control& control);
    virtual void applyColors(const exam::Control& control);
    virtual void applyFont(const exam::Control& control);

    // The control as it stands now, or null once its screen has unloaded.
    const exam::Control* current() const;
    LearnerInput& input() const;
    exam::Screen& screen() const;
    // False once the window no longer belongs to a loaded screen.
    bool live() const;
    QWidget* container() const { return container_; }
    ViewHost& window() const { return *window_; }

    // Learner actions; each is dropped once the window is gone.
    void sendClick();
    void sendPick(int item);
    void sendType(const std::string& text);
    // Brings the widget back to the control's values after a learner action
    // that the screen layer may have refused or changed.
    void resync();

    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    bool stepOption(int step);
    void applyEnabled(bool enabled);

    ViewHost* window_;
    QPointer<QWidget> widget_;
    QWidget* container_;
    std::string key_;
    std::string name_;
    int index_;
    exam::ControlKind kind_;
    // The widget held the focus when code disabled it.
    bool focusedWhenDisabled_ = false;
};

// Creates the view of any control kind, inside `container`.
ControlView* createView(ViewHost& window, const exam::Control& control, QWidget* container);

// Plain text of the designs to Qt's line breaks: CR LF, CR and LF each end a
// line.
QString displayText(const std::string& text);

}  // namespace zk::desktop

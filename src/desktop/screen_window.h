#pragma once
// The window of one loaded screen: created at load from the screen's design
// and current values, kept in step with every change, destroyed at unload.
// It knows no screen in particular.
#include <QPixmap>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "exam/shared/screen.h"

namespace zk::desktop {

class ControlView;
class LearnerInput;

class ScreenWindow : public QWidget {
 public:
    ScreenWindow(exam::Screen& screen, LearnerInput& input);
    ~ScreenWindow() override;

    exam::Screen& examScreen() const { return *screen_; }
    LearnerInput& input() const { return *input_; }
    // False once the screen has unloaded (the window only waits to go).
    bool live() const { return live_; }
    void detach();

    ControlView* view(const std::string& key) const;
    QWidget* controlWidget(const std::string& key) const;

    // ---- Following the screen layer.
    void showScreen();
    void hideScreen();
    void applyScreen();  // caption, position, topmost
    void applyControl(const exam::Control& control, exam::Prop prop);
    void focusControl(const std::string& key);
    void applyTabOrder();

 protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

 private:
    void createControls();
    QWidget* containerFor(const std::string& frameName);
    ControlView* createControl(const exam::Control& control);
    void applyTopmost();

    exam::Screen* screen_;
    LearnerInput* input_;
    bool live_ = true;
    bool shownOnce_ = false;
    QPixmap picture_;
    std::map<std::string, ControlView*> views_;
};

}  // namespace zk::desktop

#pragma once
// The window of one loaded screen: created at load from the screen's design
// and current values, kept in step with every change, destroyed at unload.
// It knows no screen in particular.
#include <QImage>
#include <QWidget>
#include <future>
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

    // ---- Fitting the design to the window. A window larger or smaller
    // than its design (maximised, or resized by the learner) shows the whole
    // design scaled by one factor, its aspect kept, centred; at design size
    // the factor is 1 and nothing moves.
    double scale() const { return scale_; }
    // A design length in twips, in pixels at the current scale.
    int scaled(int twips) const;
    // A rectangle of the design, in pixels of its container; controls
    // placed on the window itself move with the centred design.
    QRect placed(int left, int top, int width, int height, bool onWindow) const;

    // ---- Following the screen layer.
    void showScreen();
    void hideScreen();
    void applyScreen();  // caption, position, topmost
    void applyControl(const exam::Control& control, exam::Prop prop);
    void focusControl(const std::string& key);
    void applyTabOrder();

 protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

 private:
    void startPreloading();
    QImage preloadedPicture();
    void createControls();
    QWidget* containerFor(const std::string& frameName);
    ControlView* createControl(const exam::Control& control);
    void applyTopmost();
    QSize designSize() const;
    void fitDesign();

    exam::Screen* screen_;
    LearnerInput* input_;
    bool live_ = true;
    bool shownOnce_ = false;
    QImage picture_;
    // Decoded on a worker thread while the controls are built.
    std::future<QImage> pictureAhead_;
    double scale_ = 1.0;
    QPoint offset_;
    std::map<std::string, ControlView*> views_;
};

}  // namespace zk::desktop

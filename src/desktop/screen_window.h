#pragma once
// The window of one loaded screen: created at load from the screen's design
// and current values, kept in step with every change, destroyed at unload.
// It knows no screen in particular.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "exam/shared/screen.h"

class QAbstractButton;

namespace zk::desktop {

class ControlView;
class LearnerInput;

class ScreenWindow;

// The program's other windows as they stand when a window is shown.
struct Surroundings {
    // The window the learner is working in, if it is one of the program's,
    // or the one that took its place when the learner's window went.
    ScreenWindow* active = nullptr;
    // The program's main window on screen: a maximised one, else the largest
    // with a border.
    ScreenWindow* main = nullptr;
    // Every other window of the program on screen.
    std::vector<const ScreenWindow*> shown;
};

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
    // Where the design's top left corner is drawn, in the window's pixels.
    QPoint designOrigin() const { return offset_; }

    // ---- Following the screen layer.
    // Shows the window, kept above the active window of `around` where the
    // rules allow; a window already shown is brought to the front.
    void showScreen(const Surroundings& around = {});
    void hideScreen();
    void applyScreen();  // caption, position, topmost
    void applyControl(const exam::Control& control, exam::Prop prop);
    void focusControl(const std::string& key);
    void applyTabOrder();

    // ---- Standing among the program's other windows.
    // Stays above every window of the program that is not topmost.
    bool topmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    // The window it is kept above, or null. The desktop learns of it before
    // the window is mapped, and it never changes while the window is shown:
    // desktops go wrong (some abort) when a shown window's relations
    // change, or when a window is made the child of one whose own parent
    // has left the screen.
    ScreenWindow* owner() const { return owner_.data(); }
    // The window it is kept above has left the screen, or was mapped anew,
    // since this window was mapped: the relation the desktop holds names a
    // window that is not on the screen as it was.
    bool ownerGone() const;
    // Maps the shown window again, kept above `active` where the rules allow
    // (see takeOwner), where it stands and without taking the focus.
    void mapAgain(ScreenWindow* active);
    // The window a strip is placed by, or null.
    ScreenWindow* anchor() const { return anchor_.data(); }

 protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    void startPreloading();
    QImage preloadedPicture();
    void createControls();
    QWidget* containerFor(const std::string& frameName);
    ControlView* createControl(const exam::Control& control);
    void applyTopmost();
    void applyPosition();
    // Qt's flags for the design, the topmost flag and the owner.
    Qt::WindowFlags wantedFlags() const;
    // Maps the window with its owner and hints, all set while it is off the
    // screen.
    void mapWindow(bool maximise, bool activate);
    // Takes the window off the screen, noting where it stood.
    void leaveScreen();
    // Moves the window's frame corner there; off the screen, that is where
    // it will stand when shown again.
    void moveTo(QPoint corner);
    // Where its frame's corner stands, or will when it is shown again.
    QPoint corner() const;
    QSize designSize() const;
    void fitDesign();

    // Standing among the others (screen_window_placement.cpp).
    bool standsAlone() const;
    bool isStrip() const;
    void takeOwner(ScreenWindow* active);
    void standApart(const std::vector<const ScreenWindow*>& shown);
    void followAnchor(ScreenWindow* main);
    bool placeByAnchor();
    void queuePlaceByAnchor();
    QAbstractButton* onlyButton() const;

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
    QPointer<ScreenWindow> owner_;
    // How often the window was mapped, and its owner's count when it was.
    int maps_ = 0;
    int ownerMaps_ = 0;
    // Its frame's corner when it last left the screen, or where the program
    // has moved it since.
    QPoint stoodAt_;
    QPointer<ScreenWindow> anchor_;
    bool placeQueued_ = false;
};

}  // namespace zk::desktop

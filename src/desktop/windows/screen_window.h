#pragma once
// The window of one loaded screen: created at load from the screen's design
// and current values, kept in step with every change, destroyed at unload.
// It knows no screen in particular.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/model/placement.h"
#include "desktop/model/window_tree.h"
#include "desktop/views/view_host.h"
#include "desktop/windows/mapped_window.h"
#include "exam/shared/screen.h"

class QAbstractButton;

namespace zk::desktop {

class ControlView;
class LearnerInput;

// What a screen's window is, by its design.
WindowKind windowKindOf(const exam::ScreenDesign& design);

class ScreenWindow : public QWidget, public MappedWindow, public ViewHost {
 public:
    ScreenWindow(exam::Screen& screen, LearnerInput& input, WindowId id);
    ~ScreenWindow() override;

    exam::Screen& examScreen() const override { return *screen_; }
    LearnerInput& input() const override { return *input_; }
    // False once the screen has unloaded: the window takes no input and
    // only waits to leave the screen and go.
    bool live() const override { return live_; }
    void detach();

    ControlView* view(const std::string& key) const override;
    QWidget* controlWidget(const std::string& key) const;

    // ---- Fitting the design to the window. A window larger or smaller
    // than its design (maximised, or resized by the learner) shows the whole
    // design scaled by one factor, its aspect kept, centred; at design size
    // the factor is 1 and nothing moves.
    double scale() const override { return scale_; }
    // A design length in twips, in pixels at the current scale.
    int scaled(int twips) const;
    // A rectangle of the design, in pixels of its container; controls
    // placed on the window itself move with the centred design.
    QRect placed(int left, int top, int width, int height, bool onWindow) const override;
    const QWidget& surface() const override { return *this; }
    // Where the design's top left corner is drawn, in the window's pixels.
    QPoint designOrigin() const { return offset_; }

    // ---- Following the screen layer.
    void applyScreen();  // caption, position
    void applyControl(const exam::Control& control, exam::Prop prop);
    void focusControl(const std::string& key);
    void applyTabOrder();

    // ---- Standing among the program's other windows, as the front end's
    // window tree decides.
    QWidget& widget() override { return *this; }
    WindowKind kind() const { return windowKindOf(screen_->design()); }
    // Stays above every window of the program that is not topmost.
    bool topmost() const { return screen_->topmost(); }
    // Shown the first time, a window without a place in its design stands
    // in the middle of the screen, and one the design maximises is
    // maximised; a strip stands by its anchor, any other window apart from
    // the others on the screen where it would hide one's title bar.
    void map(const Placing& placing) override;
    void mapAgain(ScreenWindow* owner, const WindowLook& look) override;
    // Off the screen, noting where it stood.
    void takeOff() override;
    // The window it is kept above, as the desktop was told before the map.
    ScreenWindow* owner() const { return owner_.data(); }
    // The window a strip is placed by, or null.
    ScreenWindow* anchor() const { return anchor_.data(); }

 protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    void startPreloading();
    QImage preloadedPicture();
    void createControls();
    QWidget* containerFor(const std::string& frameName);
    ControlView* createControl(const exam::Control& control);
    void applyPosition();
    // Qt's flags for the design and how the desktop is to see the window.
    Qt::WindowFlags flagsFor(const WindowLook& look) const;
    // Maps the window above `owner` with its hints, all set while it is off
    // the screen.
    void mapWindow(ScreenWindow* owner, const WindowLook& look, bool maximise, bool activate);
    // Moves the window's frame corner there; off the screen, that is where
    // it will stand when shown again.
    void moveTo(QPoint corner);
    // Where its frame's corner stands, or will when it is shown again.
    QPoint corner() const;
    void centreOnScreen(const QWidget* beside);
    QSize designSize() const;
    void fitDesign();

    // Standing among the others (screen_window_placement.cpp).
    bool isStrip() const;
    bool sizable() const;
    void standApart(const std::vector<const ScreenWindow*>& shown);
    void followAnchor(ScreenWindow* main);
    bool placeByAnchor();
    void queuePlaceByAnchor();
    // A window the program sizes, through maximise and restore: what the
    // desktop shows of it, noted as it comes, and the steps the placement
    // rules give for it carried out once the changes of the moment are in.
    WindowSight sight() const;
    void noteSight();
    void queueRestoreStep();
    void takeRestoreStep();
    void carryOut(const RestoreWatch::Steps& steps);
    void askWhetherCaughtUp(unsigned round);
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
    // Its frame's corner when it last left the screen, or where the program
    // has moved it since; in the screen's own pixels too, as the X server
    // had it, until the program moves it.
    QPoint stoodAt_;
    std::optional<QPoint> stoodAtOnScreen_;
    QPointer<ScreenWindow> anchor_;
    // Lives while the strip follows `anchor_`'s frame: what listens to the
    // old one goes with it.
    std::unique_ptr<QObject> anchorWatch_;
    bool placeQueued_ = false;
    RestoreWatch restore_;
    bool restoreStepQueued_ = false;
    bool followsFrame_ = false;
};

}  // namespace zk::desktop

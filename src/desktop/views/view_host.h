#pragma once
// What a control's view needs of the window it stands in, handed to it by
// that window: the view never reaches further up.
#include <QRect>
#include <string>

class QWidget;

namespace exam {
class Screen;
}

namespace zk::desktop {

class ControlView;
class LearnerInput;

class ViewHost {
 public:
    // The screen whose controls the window shows.
    virtual exam::Screen& examScreen() const = 0;
    // Where the learner's actions go.
    virtual LearnerInput& input() const = 0;
    // False once the screen has unloaded: the views take no input.
    virtual bool live() const = 0;
    // How large the design is drawn, and a rectangle of the design in
    // pixels of its container (`onWindow`: the window itself, where the
    // design is centred).
    virtual double scale() const = 0;
    virtual QRect placed(int left, int top, int width, int height, bool onWindow) const = 0;
    // The view of another control of the same screen, or null.
    virtual ControlView* view(const std::string& key) const = 0;
    // The widget the design is drawn on: controls placed on it directly
    // move with the centred design.
    virtual const QWidget& surface() const = 0;

 protected:
    ~ViewHost() = default;
};

}  // namespace zk::desktop

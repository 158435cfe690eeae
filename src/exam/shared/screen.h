#pragma once
// A screen: one window of the program with the controls of its design, its
// handlers and its own variables. There is one instance per screen for the
// whole run; the window and every control value exist only while it is loaded.
// Any show, hide, control access or access to the screen's own properties
// loads it first, running Form_Load nested inside the touching handler.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exam/shared/control.h"
#include "exam/shared/design.h"
#include "exam/shared/module1.h"

namespace exam {

class Program;
class Screen;

enum class EventKind { Click, MouseDown, Timer };

struct EventArgs {
    int index = -1;  // the element of a control array, -1 otherwise
    int button = 0;  // MouseDown: 1 left, 2 right, 4 middle
    int shift = 0;
    double x = 0, y = 0;
};

// A control reached by name (and Index). Every use goes through the screen,
// so it loads the screen when needed and never outlives an unload.
class ControlRef {
 public:
    ControlRef(Screen& screen, std::string key) : screen_(&screen), key_(std::move(key)) {}

    std::string caption() const;
    void setCaption(std::string_view value);
    std::string text() const { return caption(); }
    void setText(std::string_view value) { setCaption(value); }
    Color backColor() const;
    void setBackColor(Color c);
    Color foreColor() const;
    void setForeColor(Color c);
    void setAlignment(Align a);
    bool visible() const;
    void setVisible(bool v);
    bool enabled() const;
    void setEnabled(bool v);
    void setFontSize(double points);
    void setFontName(std::string_view face);
    // Option buttons: selecting one clears its group and raises its Click;
    // clearing raises nothing.
    bool value() const;
    void setValue(bool selected);
    // Check boxes: 0, 1 or 2.
    int checkValue() const;
    void setCheckValue(int v);
    // List and combo boxes.
    void addItem(std::string_view item);
    void clear();
    int listIndex() const;
    // Raises the list's Click at once, nested, as a click would.
    void setListIndex(int i);
    // Moves the position (and a combo box's text with it) and raises
    // nothing, as a program that selects through the list's own messages
    // does: for putting a list back on the item it names after a pick that
    // did nothing.
    void setListIndexQuietly(int i);
    int listCount() const;
    std::string listItem(int i) const;
    void setFocus();

    const std::string& key() const { return key_; }

 private:
    Control& resolve() const;
    // False when there is no such item, and nothing moved.
    bool moveListIndex(int i);
    Screen* screen_;
    std::string key_;
};

class Screen {
 public:
    Screen(Program& program, std::string name, ScreenDesign design);
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& name() const { return name_; }
    const ScreenDesign& design() const { return design_; }
    Program& program() { return *program_; }

    // ---- What handlers do with screens (each loads the screen when needed).
    void Show();
    void Hide();
    void Unload();
    void setCaption(std::string_view caption);
    void setLeft(int twips);
    void setTop(int twips);
    std::int64_t hWnd();
    void PopupMenu(std::string_view menuName);
    ControlRef ctl(std::string_view name, int index = -1);
    // Another screen, by name.
    Screen& form(std::string_view name);
    Module1& data();
    int MsgBox(const std::string& prompt, int flags = 0);
    int MsgBox(const std::string& prompt, int flags, const std::string& title);
    void ShellOpen(const Screen* owner, const std::string& target, int showCommand);
    void SetTopmost();
    [[noreturn]] void End();

    // ---- What the generic layer reads; none of these loads the screen.
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool topmost() const { return topmost_; }
    const std::string& currentCaption() const { return caption_; }
    int currentLeft() const { return left_; }
    int currentTop() const { return top_; }
    const std::vector<Control>& controls() const { return controls_; }
    const Control* find(std::string_view key) const;
    const Control* find(std::string_view name, int index) const;
    // The frame that holds `c`, or null for a control placed on the window.
    const Control* container(const Control& c) const;
    // Visible and enabled, and so are all the frames around it: what a
    // learner can see and use.
    bool usable(const Control& c) const;
    const std::string& focusKey() const { return focus_; }
    bool hasHandler(std::string_view controlName, EventKind kind) const;
    // Every (control name, event) the screen handles, in name order.
    std::vector<std::pair<std::string, EventKind>> handledEvents() const;
    // Where the timers stand among controls() while loaded (fixed by the
    // design), so the clock need not look through every control.
    const std::vector<std::size_t>& timerSlots() const { return timerSlots_; }
    // Keys of the controls that take the focus, in tab order.
    std::vector<std::string> tabOrder() const;

    // ---- Used by the screen layer itself.
    void ensureLoaded();
    Control& mutableControl(const std::string& key);
    void notifyChange(const Control& c, Prop p);
    // Runs the handler of a control's event, if the screen has one.
    void raise(const Control& c, EventKind kind, const EventArgs& args);
    // A learner moved the focus; no event.
    void noteFocus(const std::string& key);
    // The title bar's close button. Unloads the screen; a screen whose close
    // must store something first overrides this.
    virtual void titleBarClose() { Unload(); }

 protected:
    virtual void Form_Load() {}
    using Handler = std::function<void(const EventArgs&)>;
    void on(std::string_view controlName, EventKind kind, Handler handler);
    void onClick(std::string_view controlName, std::function<void()> handler);
    void onIndexedClick(std::string_view controlName, std::function<void(int)> handler);

 private:
    void createControls();
    Control makeControl(const ControlDesign& d) const;
    void selectOption(Control& c);

    Program* program_;
    std::string name_;
    ScreenDesign design_;
    std::unordered_map<std::string, std::size_t> keyIndex_;
    std::map<std::pair<std::string, EventKind>, Handler> handlers_;

    bool loaded_ = false;
    bool visible_ = false;
    bool topmost_ = false;
    std::string caption_;
    int left_ = -1, top_ = -1;
    std::string focus_;
    std::int64_t loadCount_ = 0;
    std::vector<Control> controls_;
    // What a control access gets when the screen's own load step unloaded it.
    Control detached_;
    std::vector<std::size_t> timerSlots_;

    friend class ControlRef;
};

}  // namespace exam

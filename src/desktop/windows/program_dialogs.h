#pragma once
// The program's message box and pop-up menu as windows of the window tree:
// the tree decides which window each stands over, and maps it again above
// a window that still stands, or alone, when that window goes while it is
// open. Neither is a child of a screen's window, so neither goes with one;
// the window mapper owns them and lets them go once they have left the
// screen.
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <optional>
#include <string>

#include "desktop/model/placement.h"
#include "desktop/windows/mapped_window.h"
#include "exam/shared/design.h"

namespace zk::desktop {

class QuestionBox : public QMessageBox, public MappedWindow {
 public:
    // The platform's message box: its prompt, button set, default button
    // and icon as `flags` says; no title given, the program's own.
    QuestionBox(WindowId id, const std::string& prompt, int flags,
                const std::optional<std::string>& title);

    QWidget& widget() override { return *this; }
    void map(const Placing& placing) override;
    void mapAgain(ScreenWindow* owner, const WindowLook& look) override;

    // What the box answers once it has closed: the number of the button
    // clicked; closed without one, what Escape answers.
    int answer() const;

 private:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mapAbove(ScreenWindow* owner, const WindowLook& look, bool activate);
    // The free area it is centred on and the frame the desktop puts round
    // it.
    struct Surroundings {
        Rect free;
        Margins margins;
    };
    std::optional<Surroundings> surroundings() const;

    int flags_;
    bool emptyTitle_;
    // The window it asks from, and where the box was put: mapped again
    // when that window goes, it stays where it stood.
    QPointer<QWidget> asksFrom_;
    BoxPlacement placement_;
};

class PopupMenu : public QMenu, public MappedWindow {
 public:
    // The menu of the design, to open at `at` (global coordinates).
    PopupMenu(WindowId id, const exam::MenuDesign& design, QPoint at);

    QWidget& widget() override { return *this; }
    void map(const Placing& placing) override;
    // A menu whose window goes closes with it; it is never mapped again.
    void mapAgain(ScreenWindow*, const WindowLook&) override { hide(); }

 private:
    QPoint at_;
};

}  // namespace zk::desktop

#pragma once
// Watches how the program's windows stand on one another, as the desktop is
// told of it. Desktops have aborted (and taken every program with them) on
// relations that break these rules:
//  - a window's owner never changes while the window is on the screen;
//  - a window is mapped only above owners that are all on the screen, each
//    of them still kept above its own owner as it was when it was itself
//    last mapped: a window whose owner left the screen, or was mapped anew
//    after it, holds a relation the desktop can no longer follow;
//  - a window leaves the screen only after every window kept above it has
//    left (taken off to be mapped again above another, if it stays): a
//    desktop that sees a window's owner go while the window stands holds
//    a relation naming a window it no longer shows;
//  - no window is its own owner, however far up the owners go;
//  - X11 learns of an owner only for dialogs and tool windows: a plain
//    window with an owner stands above nothing there.
// Every top-level window is watched from its first map. Faults name the
// windows by their screens' names.
#include <QObject>
#include <QPointer>
#include <map>
#include <set>
#include <string>

class QWindow;

namespace zk::testing {

// A screen's window by its screen's name (Qt names the native window after
// the widget, with "Window" added); a window without a name, by its class.
std::string nameOf(const QWindow* window);

class RelationWatch : public QObject {
 public:
    RelationWatch();
    ~RelationWatch() override;
    RelationWatch(const RelationWatch&) = delete;
    RelationWatch& operator=(const RelationWatch&) = delete;

    // Every broken rule seen, one a line.
    std::string faults;
    // The names of the windows mapped at least once.
    const std::set<std::string>& mappedOnce() const { return mappedOnce_; }

    bool eventFilter(QObject* object, QEvent* event) override;

 private:
    // A window as the desktop holds it.
    struct Standing {
        bool mapped = false;
        long mappedAt = 0;  // the map's number among all maps seen
        // The owner it was mapped with, and where that owner stood, to know
        // it even while it is being destroyed.
        QPointer<QWindow> owner;
        const QWindow* ownerAt = nullptr;
        bool hadOwner = false;
        std::string ownerName;
    };

    void mapped(QWindow& window);
    void leaves(const QWindow& window);
    void checkOwners(QWindow& window);
    void ownerChanged(QWindow& window, QWindow* now);
    // The owners above `window`, nearest first, up to where they come back
    // round; `circle` tells whether they did.
    static std::string chainAbove(QWindow& window, bool& circle);

    std::map<const QWindow*, Standing> windows_;
    std::set<std::string> mappedOnce_;
    long maps_ = 0;
};

}  // namespace zk::testing

#include "relation_watch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace zk::testing {

std::string nameOf(const QWindow* window) {
    if (!window) return "nothing";
    const QString name = window->objectName();
    const QLatin1String ending("Window");
    if (name.size() > ending.size() && name.endsWith(ending)) {
        return name.chopped(ending.size()).toStdString();
    }
    // A widget without a name (a message box): its class, which Qt's own
    // name for the window need not show, as it names it in the middle of
    // the widget's making.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return widget->metaObject()->className();
    }
    return window->metaObject()->className();
}

namespace {

// Menus, combo box lists and tooltips stand outside the desktop's order of
// windows (X11 maps them without its window manager): the relations it
// keeps do not concern them.
bool outsideDesktopOrder(const QWindow& window) {
    return window.type() == Qt::Popup || window.type() == Qt::ToolTip;
}

}  // namespace

RelationWatch::RelationWatch() { qApp->installEventFilter(this); }

RelationWatch::~RelationWatch() { qApp->removeEventFilter(this); }

bool RelationWatch::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only the program's own maps: a spontaneous show or hide is the
    // desktop's doing (a window minimised or restored).
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous()) return false;
    auto* window = qobject_cast<QWindow*>(object);
    if (!window || !window->isTopLevel() || outsideDesktopOrder(*window)) return false;
    if (type == QEvent::Show) {
        mapped(*window);
    } else {
        leaves(*window);
    }
    return false;
}

void RelationWatch::leaves(const QWindow& window) {
    const auto it = windows_.find(&window);
    if (it == windows_.end() || !it->second.mapped) return;
    it->second.mapped = false;
    for (const auto& [above, standing] : windows_) {
        if (standing.mapped && standing.ownerAt == &window) {
            faults += nameOf(&window) + " left the screen before " + nameOf(above) +
                      ", which is kept above it\n";
        }
    }
}

void RelationWatch::mapped(QWindow& window) {
    const std::string name = nameOf(&window);
    mappedOnce_.insert(name);
    if (window.transientParent() && window.type() == Qt::Window) {
        faults += name + " has an owner that X11 is not told of\n";
    }
    bool circle = false;
    const std::string above = chainAbove(window, circle);
    if (circle) {
        faults += name + " is kept above itself: " + name + above + "\n";
    } else {
        checkOwners(window);
    }

    auto [it, fresh] = windows_.try_emplace(&window);
    if (fresh) {
        connect(&window, &QWindow::transientParentChanged, this,
                [this, &window](QWindow* now) { ownerChanged(window, now); });
        // A window destroyed on the screen leaves it then.
        connect(&window, &QObject::destroyed, this, [this, &window] {
            leaves(window);
            windows_.erase(&window);
        });
    }
    Standing& standing = it->second;
    standing.mapped = true;
    standing.mappedAt = ++maps_;
    standing.owner = window.transientParent();
    standing.ownerAt = standing.owner.data();
    standing.hadOwner = !standing.owner.isNull();
    standing.ownerName = nameOf(standing.owner.data());
}

void RelationWatch::checkOwners(QWindow& window) {
    const std::string name = nameOf(&window);
    // Up the owners as the desktop holds them: each link from a window to
    // the owner it was mapped with.
    const QWindow* child = &window;
    const Standing* childStanding = nullptr;  // none yet: `window` maps now
    for (QWindow* owner = window.transientParent(); owner;) {
        const std::string ownerName = nameOf(owner);
        const auto it = windows_.find(owner);
        if (it == windows_.end() || !it->second.mapped) {
            faults += name + " shown above " + ownerName +
                      (childStanding ? " by way of " + nameOf(child) : std::string()) +
                      ", which is not on the screen\n";
            return;
        }
        const Standing& standing = it->second;
        if (childStanding && standing.mappedAt > childStanding->mappedAt) {
            faults += name + " shown above " + nameOf(child) + ", whose owner " + ownerName +
                      " was mapped anew after it\n";
            return;
        }
        if (standing.hadOwner && !standing.owner) {
            faults += name + " shown above " + ownerName + ", whose owner " + standing.ownerName +
                      " is gone\n";
            return;
        }
        child = owner;
        childStanding = &standing;
        owner = standing.owner.data();
    }
}

void RelationWatch::ownerChanged(QWindow& window, QWindow* now) {
    const std::string name = nameOf(&window);
    // Qt tells of an owner set again to the one the window has: no change.
    const auto it = windows_.find(&window);
    if (it != windows_.end() && it->second.mapped && it->second.owner != now) {
        faults += name + "'s owner changed to " + nameOf(now) + " while it was shown\n";
    }
    bool circle = false;
    const std::string above = chainAbove(window, circle);
    if (circle) faults += name + " is kept above itself: " + name + above + "\n";
}

std::string RelationWatch::chainAbove(QWindow& window, bool& circle) {
    std::string chain;
    std::set<const QWindow*> seen{&window};
    circle = false;
    for (QWindow* owner = window.transientParent(); owner; owner = owner->transientParent()) {
        chain += " above " + nameOf(owner);
        if (!seen.insert(owner).second) {
            circle = true;
            break;
        }
    }
    return chain;
}

}  // namespace zk::testing

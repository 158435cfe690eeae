#include "desktop/windows/window_hints.h"

#include <QString>
#include <QWidget>
#include <QWindow>

#include "desktop/windows/window_manager.h"

namespace zk::desktop {

void keepTitleBarEmpty(QWidget& window) {
    window.winId();  // the native window, with the title Qt chose
    if (writeEmptyTitle(window)) return;
    // Elsewhere a zero-width space: nothing shows, and it is not empty, so
    // Qt leaves it alone.
    if (QWindow* handle = window.windowHandle()) handle->setTitle(QString(QChar(0x200B)));
}

void keepOffWindowLists(QWidget& window) { writeSkipWindowLists(window); }

}  // namespace zk::desktop

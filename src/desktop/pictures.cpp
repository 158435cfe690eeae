#include "desktop/pictures.h"

#include <QFile>
#include <QImage>
#include <QtGlobal>

// Resources of a static library must be registered by hand.
static void registerDesktopResources() { Q_INIT_RESOURCE(desktop); }

namespace zk::desktop {

namespace {

void ensureResources() {
    static const bool registered = [] {
        registerDesktopResources();
        return true;
    }();
    (void)registered;
}

QString masterPath(const std::string& name) {
    return QStringLiteral(":/zk/pictures/%1@2x.png").arg(QString::fromStdString(name));
}

}  // namespace

bool hasPicture(const std::string& name) {
    ensureResources();
    return !name.empty() && QFile::exists(masterPath(name));
}

QPixmap picture(const std::string& name, qreal devicePixelRatio) {
    if (!hasPicture(name)) return {};
    QImage master(masterPath(name));
    if (master.isNull()) return {};
    // The master holds two device pixels a logical pixel; scale it once to
    // the screen's own ratio so it stays crisp and costs no more than it must.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize logical = master.size() / 2;
    QImage scaled = qFuzzyCompare(ratio, 2.0)
                        ? master
                        : master.scaled(logical * ratio, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(scaled));
}

QIcon programIcon() {
    ensureResources();
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            i.addFile(QStringLiteral(":/zk/icons/%1.png").arg(size), QSize(size, size));
        }
        return i;
    }();
    return icon;
}

}  // namespace zk::desktop

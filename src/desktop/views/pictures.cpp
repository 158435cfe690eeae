#include "desktop/views/pictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

// Resources of a static library must be registered by hand.
static void registerDesktopResources() {
    Q_INIT_RESOURCE(desktop);
    Q_INIT_RESOURCE(figures);
}

namespace zk::desktop {

namespace {

void ensureResources() {
    static const bool registered = [] {
        registerDesktopResources();
        return true;
    }();
    (void)registered;
}

QString picturePath(const std::string& name, bool doubleSize) {
    return QStringLiteral(":/zk/pictures/%1%2.png")
        .arg(QString::fromStdString(name), doubleSize ? QStringLiteral("@2x") : QString());
}

// Every picture here is a PNG, which Qt reads by itself. Told so, a reader
// no longer asks each image-format plug-in on the machine whether it reads
// PNG as well, which would load them all (and the JPEG library with them).
QImage readPng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The size a PNG declares in its header; nothing is decoded.
QSize pngSize(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

}  // namespace

bool hasPicture(const std::string& name) {
    ensureResources();
    return !name.empty() && QFile::exists(picturePath(name, false));
}

QImage pictureImage(const std::string& name, qreal devicePixelRatio, qreal scale) {
    if (!hasPicture(name)) return {};
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const qreal pixelsPerPoint = ratio * (scale > 0 ? scale : 1.0);
    // Each picture is drawn at its natural size and at twice that: the one
    // that fits the screen is used as it is, any other size is scaled once
    // from the larger, so the picture stays crisp and costs no more than it must.
    const bool single = pixelsPerPoint <= 1.0;
    QImage image = readPng(picturePath(name, !single));
    if (image.isNull()) return {};
    const qreal drawn = single ? 1.0 : 2.0;
    if (!qFuzzyCompare(pixelsPerPoint, drawn)) {
        const QSize natural = single ? image.size() : image.size() / 2;
        image =
            image.scaled(natural * pixelsPerPoint, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QPixmap picture(const std::string& name, qreal devicePixelRatio, qreal scale) {
    return QPixmap::fromImage(pictureImage(name, devicePixelRatio, scale));
}

QSize pictureSize(const std::string& name) {
    if (!hasPicture(name)) return {};
    return pngSize(picturePath(name, false));
}

namespace {

std::vector<QImage> decodeIcon(IconSet set) {
    ensureResources();
    const QString folder = set == IconSet::Practice ? QStringLiteral(":/zk/icons/practice/")
                                                    : QStringLiteral(":/zk/icons/");
    std::vector<QImage> decoded;
    // Title bars and task switchers ask for small icons only; the large
    // ones are installed for the desktop's own menus.
    for (int size : {16, 24, 32, 48, 64}) {
        QImage image = readPng(folder + QStringLiteral("%1.png").arg(size));
        if (!image.isNull()) decoded.push_back(std::move(image));
    }
    return decoded;
}

QIcon iconOf(const std::vector<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace

// Each decoded the first time it is asked for: a start needs only its own.
const std::vector<QImage>& programIconImages(IconSet set) {
    if (set == IconSet::Practice) {
        static const std::vector<QImage> practice = decodeIcon(IconSet::Practice);
        return practice;
    }
    static const std::vector<QImage> examination = decodeIcon(IconSet::Examination);
    return examination;
}

QIcon programIcon(IconSet set) {
    if (set == IconSet::Practice) {
        static const QIcon practice = iconOf(programIconImages(IconSet::Practice));
        return practice;
    }
    static const QIcon examination = iconOf(programIconImages(IconSet::Examination));
    return examination;
}

}  // namespace zk::desktop

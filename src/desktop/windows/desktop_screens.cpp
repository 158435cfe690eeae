/*
 * Builds the model's screens from Qt's, each with its free area narrowed by what the program
 * learnt of it, and turns points and window frames between Qt's coordinates and the screens' own
 * pixels. One LearntAreas object, a child of the application, holds what was learnt; every read of
 * it first watches each screen Qt lists, so a screen's learnt area is forgotten when its geometry
 * or free area changes or the screen goes. Each conversion builds the screens anew and goes by the
 * screen the window stands on.
 */
#include "desktop/windows/desktop_screens.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "desktop/model/free_areas.h"
#include "desktop/windows/window_manager.h"

namespace zk::desktop {

namespace {

// What was learnt of the screens' free areas, forgotten for a screen when
// it changes or goes. Lives with the application.
class LearntAreas : public QObject {
 public:
    // Made on first use; the QPointer reads null once the object has gone with the application,
    // and the next call makes a new one.
    static LearntAreas& instance() {
        static QPointer<LearntAreas> areas;
        if (!areas) areas = new LearntAreas;
        return *areas;
    }

    // Screens that came since the last call are watched here, before the areas are read, so
    // nothing learnt of them outlives their next change.
    FreeAreas& areas() {
        for (QScreen* s : QGuiApplication::screens()) watch(s);
        return areas_;
    }

 private:
    LearntAreas() : QObject(QCoreApplication::instance()) {
        connect(qGuiApp, &QGuiApplication::screenRemoved, this,
                [this](QScreen* s) { areas_.forget(s->name().toStdString()); });
    }

    // The property marks a screen once watched, so repeated reads connect its signals only once.
    void watch(QScreen* s) {
        if (s->property(Watched).toBool()) return;
        s->setProperty(Watched, true);
        const auto forget = [this, s] { areas_.forget(s->name().toStdString()); };
        connect(s, &QScreen::geometryChanged, this, forget);
        connect(s, &QScreen::availableGeometryChanged, this, forget);
    }

    static constexpr const char* Watched = "zkFreeAreaWatched";
    FreeAreas areas_;
};

// The free area is what the desktop tells, narrowed by what was learnt under this screen's name;
// the scale goes with it to reach the screen's pixels.
ScreenArea areaOf(const QScreen& s, const FreeAreas& learnt) {
    const std::string name = s.name().toStdString();
    const Rect told = toRect(s.availableGeometry());
    return {.name = name,
            .geometry = toRect(s.geometry()),
            .free = learnt.narrowed(name, told),
            .told = told,
            .scale = s.devicePixelRatio()};
}

}  // namespace

Screens desktopScreens() {
    const FreeAreas& learnt = LearntAreas::instance().areas();
    std::vector<ScreenArea> all;
    for (const QScreen* s : QGuiApplication::screens()) all.push_back(areaOf(*s, learnt));
    return Screens(std::move(all));
}

// Falls back to the first screen where Qt gives the window none or its screen's name is not among
// those listed.
const ScreenArea* screenOf(const Screens& screens, const QWidget& window) {
    const QScreen* s = window.screen();
    if (const ScreenArea* named = s ? screens.named(s->name().toStdString()) : nullptr) {
        return named;
    }
    return screens.all().empty() ? nullptr : &screens.all().front();
}

FreeAreas& learntFreeAreas() { return LearntAreas::instance().areas(); }

// With no screen at all the point comes back as it was.
QPoint inScreenPixels(const QWidget& window, QPoint point) {
    const Screens screens = desktopScreens();
    const ScreenArea* own = screenOf(screens, window);
    return own ? toQPoint(screens.toPixels(toPoint(point), *own)) : point;
}

QPoint fromScreenPixels(const QWidget& window, QPoint point) {
    const Screens screens = desktopScreens();
    const ScreenArea* own = screenOf(screens, window);
    return own ? toQPoint(screens.toQt(toPoint(point), *own)) : point;
}

std::optional<PlaceOnScreen> placeOnScreen(const QWidget& window) {
    const std::optional<FramedInPixels> framed = framedInScreenPixels(window);
    if (!framed) return std::nullopt;
    const Rect& client = framed->client;
    // Where the frame's corner is not known, the client's stands for it;
    // its right and bottom edges as wide as the window manager says, or,
    // where it says nothing, as the left one.
    const Point corner = framed->frameCorner.value_or(client.corner());
    // A frame corner at x 95 and a client at x 100 give a side of 5, so right and bottom margins
    // of 5 where the window manager tells none; with no known corner the side is 0.
    const int side = client.x - corner.x;
    const Margins m = framed->margins.value_or(Margins{.right = side, .bottom = side});
    // Both corners are turned separately and the size taken from their difference, so the far edge
    // lands where the far corner turns to.
    const auto inQt = [&](Point from, Point to) {
        const QPoint a = fromScreenPixels(window, toQPoint(from));
        const QPoint b = fromScreenPixels(window, toQPoint(to));
        return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
    };
    return PlaceOnScreen{
        .frame = inQt(corner, {client.right() + m.right, client.bottom() + m.bottom}),
        .client = inQt(client.corner(), {client.right(), client.bottom()}),
        .clientPixels = client.size()};
}

std::optional<QRect> frameOnScreen(const QWidget& window) {
    const std::optional<PlaceOnScreen> place = placeOnScreen(window);
    return place ? std::optional(place->frame) : std::nullopt;
}

// No margins told gives empty ones; no screen leaves them in pixels unconverted.
Margins marginsOf(const QWidget& window) {
    const std::optional<Margins> pixels = frameMargins(window);
    if (!pixels) return {};
    const Screens screens = desktopScreens();
    const ScreenArea* s = screenOf(screens, window);
    return s ? Screens::toQt(*pixels, *s) : *pixels;
}

}  // namespace zk::desktop

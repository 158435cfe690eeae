#pragma once
// The program's own pictures, built in as resources: the window icons, the
// background pictures that designs name ("start", "mode", "practice") and
// the diagrams of the written-answer drills' figure windows.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

namespace zk::desktop {

// Names of the pictures there are.
bool hasPicture(const std::string& name);
// The picture for a screen of the given device pixel ratio, at its natural
// size (482 by 482 pixels for a background) times `scale`, drawn from the
// double-resolution master. Null for a name there is no picture of.
QPixmap picture(const std::string& name, qreal devicePixelRatio, qreal scale = 1.0);
// Its natural size in pixels; empty for a name there is no picture of.
QSize pictureSize(const std::string& name);
// The same as an image, which any thread may make: a window decodes its
// picture on a worker thread while it builds its controls.
QImage pictureImage(const std::string& name, qreal devicePixelRatio, qreal scale = 1.0);
// The program's two icons, as its two desktop entries show them: the
// examination's blue one and the practice section's green one.
enum class IconSet { Examination, Practice };
// An icon in each of its sizes. Any thread may ask first: the front end has
// them decoded while the first window is being built.
const std::vector<QImage>& programIconImages(IconSet set);
// The icon made of them; on the application's thread only.
QIcon programIcon(IconSet set);

}  // namespace zk::desktop

#pragma once
// How the designs' units, colours and fonts become Qt's: twips to pixels,
// 0x00BBGGRR numbers and system colours to QColor, the designs' Chinese font
// faces to the CJK fonts installed here.
#include <QColor>
#include <QFont>
#include <QPalette>

#include "exam/shared/design.h"

class QWidget;

namespace zk::desktop {

// 15 twips make one pixel at 96 DPI; Qt's own scaling takes care of
// high-DPI screens from there.
inline constexpr int TwipsPerPixel = 15;

int px(int twips);
int twipsFromPx(double pixels);

// A design colour as Qt draws it. System colours (top bit set) follow the
// palette the program runs with, so a window in "button face" matches the
// buttons Qt draws.
QColor toQColor(exam::Color color, const QPalette& palette);
QColor toQColor(exam::Color color);

Qt::Alignment horizontalAlignment(exam::Align align);

// Teaches Qt which installed faces stand for the designs' font names.
void installFontSubstitutions();
// The font of a design's face, size and style, made once and handed out as
// shared copies.
QFont toQFont(const exam::FontSpec& spec);
// The font with its list of faces narrowed to the first one installed. As
// long as a font names several faces, Qt asks fontconfig for a whole
// fallback list the first time it loads it; naming one, it asks only when a
// character is missing from that face. Reads the font database, so it is
// for laying text out, not for building windows while the database is
// still being read.
QFont withInstalledFace(const QFont& font);

// The fixed, light look every window of the program is drawn in, whatever
// the desktop's theme: the designs' colours were chosen against it. Also
// puts Qt's own words into Chinese.
void applyProgramLook();

// Draws the dot of an option button or the square of a check box (and the
// gap to its caption) `scale` times its usual size, so that in a window
// that scales its design they grow and shrink with the fonts.
void setIndicatorScale(QWidget& button, double scale);

// Qt's own words (a text box's edit menu, a scroll bar's menu) in Chinese,
// whatever the desktop's language, to match the rest of the program. False
// when Qt's Chinese translation is not installed.
bool installQtChinese();

}  // namespace zk::desktop

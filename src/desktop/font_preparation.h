#pragma once
// Reading fontconfig's configuration (several dozen files, then the caches
// of every font installed) is the longest part of building the font
// database, which Qt does before it draws the first text; it needs nothing
// of Qt. Started before the application object, it runs on a helper thread
// while Qt connects to the display. Where Qt does not use fontconfig, or the
// program was built without it, these do nothing.

namespace zk::desktop {

// Starts the helper; call it first thing, before the QApplication is made.
void startPreparingFonts();
// Waits for the helper. The front end calls it when it goes, before the
// application can tear fontconfig down.
void finishPreparingFonts();

}  // namespace zk::desktop

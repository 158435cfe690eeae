#include "desktop/font_preparation.h"

#include <future>

#if defined(ZK_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace zk::desktop {

namespace {

std::future<void>& helper() {
    static std::future<void> done;
    return done;
}

}  // namespace

void startPreparingFonts() {
#if defined(ZK_HAVE_FONTCONFIG)
    // fontconfig loads its configuration once per process, safely from any
    // thread: Qt's own first call then finds it loaded.
    if (!helper().valid()) helper() = std::async(std::launch::async, [] { FcInit(); });
#endif
}

void finishPreparingFonts() {
    if (helper().valid()) helper().get();
}

}  // namespace zk::desktop

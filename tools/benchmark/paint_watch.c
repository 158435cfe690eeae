/* Waits on an X display for the first top-level window that any client maps
 * (shows), then for its first painted frame, and prints the wall-clock time
 * of that moment in nanoseconds. A window is mapped before its program has
 * drawn anything into it, and until then shows the root window behind it.
 * So the root is first filled with a colour no program here paints
 * (magenta), and the frame counts as painted once a patch of pixels at the
 * window's centre is no longer all that colour.
 *
 * The watcher must not slow down what it times: the program and the watcher
 * share one X server, which serves one request at a time. So it never asks
 * for pixels in a loop; it asks the server (DAMAGE extension) to say when
 * anything is drawn into the window, sleeps until then, and looks at the
 * centre only once per drawing. The time is taken when the server's notice
 * arrives, before that look.
 *
 * Prints "ready" once it is listening, so the caller can start the program
 * it times only then. Used by benchmark.sh; meant for the benchmark's own
 * display. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

enum { Patch = 24 };
static const uint32_t Unpainted = 0xFF00FF; /* the root's colour */

static long long nowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

/* Whether the patch at the window's centre shows anything but the root's
 * colour; -1 when the window is gone. */
static int centrePainted(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
    if (!g) return -1;
    const int16_t x = (int16_t)(g->width > Patch ? (g->width - Patch) / 2 : 0);
    const int16_t y = (int16_t)(g->height > Patch ? (g->height - Patch) / 2 : 0);
    const uint16_t wd = g->width < Patch ? g->width : Patch;
    const uint16_t ht = g->height < Patch ? g->height : Patch;
    free(g);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, wd, ht, ~0u), NULL);
    if (!image) return -1;
    /* 24-bit colour in 32-bit pixels, least significant byte first. */
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    int painted = 0;
    for (int i = 0; i + 3 < length && !painted; i += 4) {
        const uint32_t pixel =
            (uint32_t)data[i] | (uint32_t)data[i + 1] << 8 | (uint32_t)data[i + 2] << 16;
        painted = pixel != Unpainted;
    }
    free(image);
    return painted;
}

static int fail(const char* why) {
    fprintf(stderr, "paint_watch: %s\n", why);
    return 1;
}

/* Waits for the next event, and says whether it is a notice of the given
 * damage (1), the window's end (-1) or something else (0). */
static int nextEvent(xcb_connection_t* c, uint8_t damageEvent, xcb_damage_damage_t damage,
                     xcb_window_t window) {
    xcb_generic_event_t* event = xcb_wait_for_event(c);
    if (!event) return -1;
    const uint8_t type = event->response_type & 0x7f;
    int result = 0;
    if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
        result = ((xcb_damage_notify_event_t*)event)->damage == damage;
    } else if (type == XCB_UNMAP_NOTIFY) {
        result = ((xcb_unmap_notify_event_t*)event)->window == window ? -1 : 0;
    } else if (type == XCB_DESTROY_NOTIFY) {
        result = ((xcb_destroy_notify_event_t*)event)->window == window ? -1 : 0;
    }
    free(event);
    return result;
}

int main(void) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return fail("cannot open the display");
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) return fail("needs a 24-bit display");
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) return fail("needs the DAMAGE extension");
    /* The server speaks DAMAGE to a client only after this exchange. */
    free(xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), NULL));

    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL, &Unpainted);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    if (error) return fail("cannot watch the root window");
    printf("ready\n");
    fflush(stdout);

    xcb_window_t mapped = XCB_NONE;
    xcb_generic_event_t* event;
    while (mapped == XCB_NONE && (event = xcb_wait_for_event(c))) {
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
            if (!map->override_redirect) mapped = map->window;
        }
        free(event);
    }
    if (mapped == XCB_NONE) return fail("lost the display before a window was shown");

    /* One notice each time the window's drawn area goes from nothing to
     * something; taking the area away again arms the next notice. */
    const xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, mapped, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    /* Drawn already, before the watch on it began? One look tells. */
    long long paintedAt = nowNs();
    int painted = centrePainted(c, mapped);
    while (painted == 0) {
        const int notice = nextEvent(c, damageExtension->first_event, damage, mapped);
        if (notice < 0) break;
        if (notice == 0) continue;
        paintedAt = nowNs();
        xcb_damage_subtract(c, damage, XCB_NONE, XCB_NONE);
        painted = centrePainted(c, mapped);
    }
    if (painted <= 0) return fail("the window went before it was painted");
    printf("%lld\n", paintedAt);
    fflush(stdout);
    xcb_disconnect(c);
    return 0;
}

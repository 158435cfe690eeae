/* Waits on an X display for the first top-level window that any client maps
 * (shows), then for its first painted frame, and prints the wall-clock time
 * of that moment in nanoseconds. A window is mapped before its program has
 * drawn anything into it, and until then shows the root window behind it.
 * So the root is first filled with a colour no program here paints
 * (magenta), and the frame counts as painted once a patch of pixels at the
 * window's centre is no longer all that colour. (Comparing with what the
 * window showed when it was mapped would wait for ever on a program quick
 * enough to paint before the first look.) Prints "ready" once it is
 * listening, so the caller can start the program it times only then. Used
 * by benchmark.sh; meant for the benchmark's own display. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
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
        const uint32_t pixel = (uint32_t)data[i] | (uint32_t)data[i + 1] << 8 |
                               (uint32_t)data[i + 2] << 16;
        painted = pixel != Unpainted;
    }
    free(image);
    return painted;
}

int main(void) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "paint_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen->root_depth != 24) {
        fprintf(stderr, "paint_watch: needs a 24-bit display\n");
        return 1;
    }
    xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL, &Unpainted);
    xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    if (error) {
        fprintf(stderr, "paint_watch: cannot watch the root window\n");
        return 1;
    }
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
    int painted = 0;
    while (mapped != XCB_NONE && (painted = centrePainted(c, mapped)) == 0) {
    }
    if (painted < 0 || mapped == XCB_NONE) {
        fprintf(stderr, "paint_watch: the window went before it was painted\n");
        return 1;
    }
    printf("%lld\n", nowNs());
    fflush(stdout);
    xcb_disconnect(c);
    return 0;
}

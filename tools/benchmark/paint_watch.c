/* Waits on an X display for the first top-level window that any client maps
 * (shows), then for its first painted frame, and prints the wall-clock time
 * of that moment in nanoseconds. A window is mapped before its program has
 * drawn anything into it; the frame counts as painted when a patch of pixels
 * at the window's centre no longer holds what the display showed there at
 * the map. Prints "ready" once it is listening, so the caller can start the
 * program it times only then. Used by benchmark.sh. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

enum { Patch = 24 };

static long long nowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

/* The patch at the window's centre, or NULL when the window is gone. The
 * caller frees it; *length is its size in bytes. */
static uint8_t* centrePatch(xcb_connection_t* c, xcb_window_t w, int* length) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
    if (!g) return NULL;
    const int16_t x = (int16_t)(g->width > Patch ? (g->width - Patch) / 2 : 0);
    const int16_t y = (int16_t)(g->height > Patch ? (g->height - Patch) / 2 : 0);
    const uint16_t wd = g->width < Patch ? g->width : Patch;
    const uint16_t ht = g->height < Patch ? g->height : Patch;
    free(g);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, wd, ht, ~0u), NULL);
    if (!image) return NULL;
    *length = xcb_get_image_data_length(image);
    uint8_t* copy = malloc((size_t)*length);
    memcpy(copy, xcb_get_image_data(image), (size_t)*length);
    free(image);
    return copy;
}

int main(void) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "paint_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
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
    int length = 0;
    uint8_t* before = mapped != XCB_NONE ? centrePatch(c, mapped, &length) : NULL;
    if (!before) {
        fprintf(stderr, "paint_watch: the window went before it was painted\n");
        return 1;
    }
    for (;;) {
        int n = 0;
        uint8_t* patch = centrePatch(c, mapped, &n);
        if (!patch) break;
        const int painted = n != length || memcmp(patch, before, (size_t)n) != 0;
        free(patch);
        if (painted) break;
    }
    printf("%lld\n", nowNs());
    fflush(stdout);
    free(before);
    xcb_disconnect(c);
    return 0;
}

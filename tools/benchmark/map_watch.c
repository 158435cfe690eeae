/* Waits on an X display for the first top-level window that any client maps
 * (shows), then prints the wall-clock time of that moment in nanoseconds and
 * exits. Prints "ready" once it is listening, so the caller can start the
 * program it times only then. Used by benchmark.sh. */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

int main(void) {
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "map_watch: cannot open the display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    if (error) {
        fprintf(stderr, "map_watch: cannot watch the root window\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(c))) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY) {
            const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
            if (!map->override_redirect) {
                struct timespec now;
                clock_gettime(CLOCK_REALTIME, &now);
                printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
                fflush(stdout);
                free(event);
                break;
            }
        }
        free(event);
    }
    xcb_disconnect(c);
    return 0;
}

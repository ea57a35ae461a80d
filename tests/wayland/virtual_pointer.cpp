// A pointer for tests on wlroots compositors (zwlr_virtual_pointer_v1): runs
// the steps given on the command line and exits once the compositor has
// taken them.
//   virtual_pointer <width>x<height> step...
// Steps: "move X Y" (absolute, on an output layout of that size), "press",
// "release", "click X Y" and "wait MS".
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Turns command-line words into pointer requests over one Wayland connection. The registry
// listener fills a Globals owned by main, which then creates the pointer and walks the arguments
// in order. A roundtrip closes each step, so the compositor has processed its requests before the
// next step is sent. Exit status 2 stands for bad arguments, 1 for a missing display or global, or
// a lost connection.
constexpr uint32_t leftButton = 0x110; // BTN_LEFT

struct Globals
{
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *manager = nullptr;
};

void handleGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    // The first seat announced is kept; a further one fails both tests and is ignored.
    if (!globals->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->seat =
            static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void handleGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {handleGlobal, handleGlobalRemove};

uint32_t now()
{
    using namespace std::chrono;
    // The protocol's timestamps are 32-bit milliseconds, so the count wraps about every 49.7 days;
    // the steady clock keeps wall-clock changes out of it.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

int main(int argc, char **argv)
{
    unsigned width = 0;
    unsigned height = 0;
    if (argc < 2 || std::sscanf(argv[1], "%ux%u", &width, &height) != 2) {
        std::fprintf(stderr, "usage: %s <width>x<height> step...\n", argv[0]);
        return 2;
    }
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    // The globals arrive as events, and handleGlobal runs inside this call, so both pointers can
    // be tested right after it.
    wl_display_roundtrip(display);
    if (!globals.manager || !globals.seat) {
        std::fprintf(stderr, "the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    // Clients take up a new pointer only after the seat announces it; input
    // before that is lost on them.
    wl_display_roundtrip(display);
    pause(100);
    // Width and height go along as the extents that x and y are measured against: 640 with a width
    // of 1280 is halfway across. The frame marks the motion as complete.
    auto move = [&](unsigned x, unsigned y) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
    };
    auto button = [&](bool pressed) {
        zwlr_virtual_pointer_v1_button(pointer, now(), leftButton,
                                       pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                               : WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
    };
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        const std::string step = argv[i];
        // A step short of its coordinates falls through to the unknown-step branch: "move 5" at
        // the end gives i = 2 and argc = 4, and 4 < 4 fails.
        if ((step == "move" || step == "click") && i + 2 < argc) {
            move(unsigned(std::atoi(argv[i + 1])), unsigned(std::atoi(argv[i + 2])));
            i += 2;
            if (step == "click") {
                // The motion must be processed before the press, so that the button lands at the
                // new position; the pauses leave clients time to react.
                wl_display_roundtrip(display);
                pause(50);
                button(true);
                wl_display_roundtrip(display);
                pause(50);
                button(false);
            }
        } else if (step == "press" || step == "release") {
            button(step == "press");
        } else if (step == "wait" && i + 1 < argc) {
            pause(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "unknown step: %s\n", step.c_str());
            status = 2;
        }
        // A failed roundtrip replaces even the 2 of an unknown step. Either status ends the loop,
        // yet the cleanup below still runs.
        if (wl_display_roundtrip(display) < 0)
            status = 1;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    // Sends the buffered destroy requests and waits for them to be handled before disconnecting.
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}

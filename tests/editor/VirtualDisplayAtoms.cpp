// A virtual X display without a window manager lacks the window-manager atoms
// (WM_PROTOCOLS and the _NET_WM ones). JUCE looks them up without creating
// them and then sets window properties through atom 0, which Xlib answers with
// a fatal BadAtom error. Interning them before JUCE first connects, on a
// connection held open for the whole run (the server forgets its atoms when
// its last client goes), lets the tests open real windows.

#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

namespace
{
struct VirtualDisplayAtoms
{
    VirtualDisplayAtoms()
    {
        if (std::getenv ("DISPLAY") == nullptr)
            return;

        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                                  "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                                  "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                  "_NET_WM_STATE_SKIP_TASKBAR" })
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    ~VirtualDisplayAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display = nullptr;
};

const VirtualDisplayAtoms virtualDisplayAtoms;
} // namespace

#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <optional>

#include "viewer/runtime/pixel_geometry.h"
#include <string>
#include <vector>

namespace testkit {

// A rectangle on the screen, in pixels.
using ScreenRect = viewer::runtime::PixelRect;

// The top-level client window whose title is exactly `title`, if there is one now.
std::optional<Window> findWindowByTitle(Display* display, const std::string& title);

// The viewable top-level client window of process `pid` (by its _NET_WM_PID) among the
// window manager's clients, if it has one now.
std::optional<Window> viewableWindowOfProcess(Display* display, pid_t pid);

// The child of the root window that holds `window`: the manager's frame around it, or
// the window itself where it has no frame.
Window topLevelAncestor(Display* display, Window window);

// Where the window's client area lies on the screen.
ScreenRect clientArea(Display* display, Window window);

// The window's title as the window manager reads it: _NET_WM_NAME, or WM_NAME.
std::string windowTitle(Display* display, Window window, const char* property);

// The 32-bit items of a property, or nothing if the window lacks it.
std::optional<std::vector<long>> longsProperty(Display* display, Window window,
                                               const char* property);

// The window's WM_NORMAL_HINTS; throws std::runtime_error if it has none.
XSizeHints normalHints(Display* display, Window window);

// The ways a window can be asked to close.
enum class CloseRoute {
  DeleteWindowMessage,  // WM_DELETE_WINDOW sent to the client, as a window manager does
  WindowManagerRequest, // _NET_CLOSE_WINDOW sent to the window manager
};

// Sends the window manager a client message of `type` about `window` (an EWMH request
// such as _NET_WM_STATE), with up to five data items.
void sendToManager(Display* display, Window window, const char* type,
                   const std::vector<long>& data);

// Resizes `window` from outside, as a tool would.
void resizeTo(Display* display, Window window, unsigned width, unsigned height);

// Asks the manager, as a pager or tool would, to add one or two EWMH states (such as
// _NET_WM_STATE_FULLSCREEN) to `window`; `second` may be null.
void addWindowState(Display* display, Window window, const char* first, const char* second);

// Asks the manager, as a pager or tool would, to maximize `window` both ways.
void maximizeFromOutside(Display* display, Window window);

// Asks the window to close by `route`.
void requestClose(Display* display, Window window, CloseRoute route);

}  // namespace testkit

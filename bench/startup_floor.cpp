// The least a program can do to show frame 0 in the viewer's window: the same window
// with the same properties (title, type, decorations, size hints, protocols, WM hints),
// Image1 decoded with TurboJPEG while the server maps it, and put once on the first
// Expose. No thread, no shared memory, no look at where the window landed. It stays up,
// doing nothing more, until it is ended.
// Usage: startup_floor IMAGE1_JPG
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/pixel_geometry.h"
#include "viewer/runtime/xlib/window_hints.h"

namespace {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<char> pixels;  // BGRX, as the server takes 24-bit true colour
};

// Reads the whole file, sizes the pixels from the JPEG header, then decodes. A file that cannot be
// opened gives no bytes, which the header call refuses, so it ends in false like one that is no
// JPEG.
bool decode(const char* path, Frame& frame) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> jpeg{std::istreambuf_iterator<char>(file), {}};
  tjhandle decoder = tjInitDecompress();
  int subsampling = 0;
  int colourspace = 0;
  bool ok = decoder != nullptr &&
            tjDecompressHeader3(decoder, jpeg.data(), jpeg.size(), &frame.width, &frame.height,
                                &subsampling, &colourspace) == 0;
  if (ok) {
    // Four bytes a pixel with no padding: 1024 x 768 needs 3145728. The pitch of 0 below tells
    // TurboJPEG the same, width * 4 bytes a row.
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    ok = tjDecompress2(decoder, jpeg.data(), jpeg.size(),
                       reinterpret_cast<unsigned char*>(frame.pixels.data()), frame.width, 0,
                       frame.height, TJPF_BGRX, 0) == 0;
  }
  if (decoder != nullptr) tjDestroy(decoder);
  return ok;
}

// Creates the window but leaves it unmapped: a window manager reads the hints and properties when
// the window asks to be mapped, so main maps it only after they are set.
Window openWindow(Display* display, const viewer::runtime::FormLayout& layout,
                  const viewer::runtime::PixelGeometry& geometry) {
  XSetWindowAttributes attributes{};
  // With no background the server paints nothing on mapping, so the frame is the first thing drawn
  // in the window.
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                          PointerMotionMask | StructureNotifyMask;
  const Window window = XCreateWindow(
      display, DefaultRootWindow(display), geometry.client.left, geometry.client.top,
      static_cast<unsigned>(geometry.client.width), static_cast<unsigned>(geometry.client.height),
      0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  XStoreName(display, window, layout.caption.c_str());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(layout.caption.data()),
                  static_cast<int>(layout.caption.size()));
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(display, window, &hints);
  std::string name = "dulvokidney";
  XClassHint classHint{name.data(), name.data()};
  XSetClassHint(display, window, &classHint);
  viewer::runtime::xlib::setFixedSizeAt(display, window, geometry.client.width,
                                        geometry.client.height);
  viewer::runtime::xlib::setFixedDialogDecorations(display, window);
  // A property of format 32 is handed to Xlib as an array of long, whatever the size of long; Atom
  // is an unsigned long and fits that.
  const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
  std::array<Atom, 2> protocols{XInternAtom(display, "WM_DELETE_WINDOW", False),
                                XInternAtom(display, "_NET_WM_PING", False)};
  XSetWMProtocols(display, window, protocols.data(), static_cast<int>(protocols.size()));
  std::array<char, 256> host{};
  // One byte is held back so that a name cut short still ends in a zero, which the length below is
  // counted to.
  if (gethostname(host.data(), host.size() - 1) == 0) {
    XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host.data()),
                    static_cast<int>(std::string(host.data()).size()));
  }
  // Widened to long for the same format 32 rule: Xlib would read past a 4-byte pid_t where long
  // has 8.
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: startup_floor IMAGE1_JPG\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("startup_floor: no display\n", stderr);
    return 1;
  }
  const viewer::runtime::FormLayout layout = viewer::dulvoKidneyLayout();
  const viewer::runtime::PixelGeometry geometry = viewer::runtime::pixelGeometry(layout);
  const Window window = openWindow(display, layout, geometry);
  XMapRaised(display, window);
  // Decoding makes no X request, so without this flush the map request would sit in Xlib's buffer
  // and the server would start on it only after the decode.
  XFlush(display);

  Frame frame;
  if (!decode(argv[1], frame)) {
    std::fprintf(stderr, "startup_floor: cannot decode %s\n", argv[1]);
    return 1;
  }
  // The image borrows frame.pixels rather than copying them, so frame must live as long as the
  // loop below. Rows are padded to 32 bits, which 4-byte pixels meet by themselves.
  XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap,
                               0, frame.pixels.data(), static_cast<unsigned>(frame.width),
                               static_cast<unsigned>(frame.height), 32, frame.width * 4);
  GC gc = XCreateGC(display, window, 0, nullptr);
  const viewer::runtime::PixelRect& drawing = geometry.drawingArea;
  // The smallest of the frame, the drawing area and the window's room right of it: a 1024-wide
  // frame and drawing area at left 10 in a 1000-wide client give 990 columns.
  const int width = std::min({frame.width, drawing.width, geometry.client.width - drawing.left});
  const int height =
      std::min({frame.height, drawing.height, geometry.client.height - drawing.top});
  bool shown = false;
  for (;;) {
    XEvent event;
    // An Expose that came during decoding waits until it is read here. With no event to read,
    // XNextEvent sleeps, so the idle window takes no processor time.
    XNextEvent(display, &event);
    if (event.type == Expose && !shown) {
      XPutImage(display, window, gc, image, 0, 0, drawing.left, drawing.top,
                static_cast<unsigned>(width), static_cast<unsigned>(height));
      XFlush(display);
      shown = true;
    }
  }
}

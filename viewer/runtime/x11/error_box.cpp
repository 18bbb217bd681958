/*
 * Shows a message in a window over its own X connection and blocks until the user dismisses it.
 * Sizes are settled first: the message is wrapped, the lines are measured in the chosen font, and
 * the box and button are laid out from that, so the window is created last. One event loop then
 * does everything else: it draws on Expose, takes the focus on MapNotify where no manager runs,
 * and returns on a dismissing key, click or close request. The window and its graphics context are
 * released before the connection they belong to.
 */
#include "viewer/runtime/x11/error_box.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <vector>

#include "viewer/runtime/core/window_paint.h"
#include "viewer/runtime/xlib/window_hints.h"

namespace viewer::runtime::x11 {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr std::size_t kWrapColumns = 64;
constexpr unsigned long kBlack = 0x000000;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The message broken into lines of at most kWrapColumns characters, at spaces where it
// has them.
std::vector<std::string> wrap(const std::string& message) {
  std::vector<std::string> lines;
  std::istringstream words(message);
  std::string line;
  for (std::string word; words >> word;) {
    // The 1 is the joining space: a line of 58 characters takes a word of 5 (58 + 1 + 5 = 64), but
    // a word of 6 starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > kWrapColumns) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // An empty message still yields one empty line, so the layout has a row to work with.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

class ErrorBox {
 public:
  ErrorBox(Display* display, const std::string& title, const std::string& message)
      : display_(display), lines_(wrap(message)) {
    font_ = XLoadQueryFont(display_, "fixed");
    GC defaultGc = DefaultGC(display_, DefaultScreen(display_));
    // Without "fixed", the metrics come from the default graphics context's font. That structure
    // describes a font but has none loaded behind it, which is why font_ stays null and the
    // destructor frees the two cases differently.
    fontInfo_ = font_ != nullptr ? font_ : XQueryFont(display_, XGContextFromGC(defaultGc));
    lineHeight_ = fontInfo_->ascent + fontInfo_->descent + 2;
    int textWidth = kButtonWidth;
    for (const std::string& line : lines_) {
      textWidth = std::max(textWidth, XTextWidth(fontInfo_, line.c_str(), static_cast<int>(line.size())));
    }
    width_ = textWidth + 2 * kMargin;
    height_ = kMargin + static_cast<int>(lines_.size()) * lineHeight_ + kMargin + kButtonHeight + kMargin;
    button_ = {(width_ - kButtonWidth) / 2, height_ - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
    createWindow(title);
  }
  ~ErrorBox() {
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    if (font_ != nullptr) XFreeFont(display_, font_);
    else XFreeFontInfo(nullptr, fontInfo_, 1);
  }
  ErrorBox(const ErrorBox&) = delete;
  ErrorBox& operator=(const ErrorBox&) = delete;

  void waitForDismissal() {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    for (;;) {
      XEvent event;
      XNextEvent(display_, &event);
      switch (event.type) {
        case Expose:
          // Exposes come in runs that count down to 0; drawing on the last one repaints everything
          // once.
          if (event.xexpose.count == 0) draw();
          break;
        case MapNotify: focusWithoutManager(); break;
        case KeyPress: {
          // Index 0 is the unshifted symbol, so held modifiers do not matter.
          const KeySym sym = XLookupKeysym(&event.xkey, 0);
          if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_Escape || sym == XK_space) return;
          break;
        }
        case ButtonRelease:
          if (event.xbutton.button == Button1 && button_.contains(event.xbutton.x, event.xbutton.y)) {
            return;
          }
          break;
        case ClientMessage:
          // The close box arrives as a message only because createWindow registered
          // WM_DELETE_WINDOW; the atom is in the first data word.
          if (event.xclient.message_type == protocols &&
              static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            return;
          }
          break;
        default: break;
      }
    }
  }

 private:
  void createWindow(const std::string& title) {
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = kButtonFace;
    // These masks feed the cases in waitForDismissal; MapNotify, and with it the focus, depends on
    // StructureNotifyMask. Client messages need no mask.
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonReleaseMask | StructureNotifyMask;
    const int left = (DisplayWidth(display_, screen) - width_) / 2;
    const int top = (DisplayHeight(display_, screen) - height_) / 2;
    window_ = XCreateWindow(display_, RootWindow(display_, screen), left, top,
                            static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask,
                            &attributes);
    XStoreName(display_, window_, title.c_str());
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    const Atom dialog = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display_, window_, &hints);
    Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &deleteWindow, 1);
    xlib::setFixedSizeAt(display_, window_, width_, height_);
    xlib::setFixedDialogDecorations(display_, window_);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    if (font_ != nullptr) XSetFont(display_, gc_, font_->fid);
    // Mapping comes last because a window manager reads the type, hints and protocols when it
    // takes the window on.
    XMapRaised(display_, window_);
  }

  // Keys must reach the box without a click; with no manager to give it the focus, it
  // takes it itself.
  void focusWithoutManager() {
    XWindowAttributes root{};
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    // Only one client at a time can hold this redirect on the root, and that is the window
    // manager. The call waits for MapNotify because X refuses the focus to a window that is not
    // viewable.
    if ((root.all_event_masks & SubstructureRedirectMask) == 0) {
      XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    }
  }

  void draw() {
    XSetForeground(display_, gc_, kBlack);
    // XDrawString places text by its baseline, not its top, hence the ascent.
    int baseline = kMargin + fontInfo_->ascent;
    for (const std::string& line : lines_) {
      XDrawString(display_, window_, gc_, kMargin, baseline, line.c_str(), static_cast<int>(line.size()));
      baseline += lineHeight_;
    }
    // XDrawRectangle's outline covers one pixel more than the size given each way.
    XDrawRectangle(display_, window_, gc_, button_.left, button_.top,
                   static_cast<unsigned>(button_.width - 1), static_cast<unsigned>(button_.height - 1));
    static constexpr std::array<char, 2> kOk{'O', 'K'};
    const int labelWidth = XTextWidth(fontInfo_, kOk.data(), kOk.size());
    // With ascent 11 and descent 2 the baseline falls (26 + 11 - 2) / 2 = 17 below the button's
    // top, leaving 6 pixels above the text and 7 below.
    XDrawString(display_, window_, gc_, button_.left + (button_.width - labelWidth) / 2,
                button_.top + (button_.height + fontInfo_->ascent - fontInfo_->descent) / 2,
                kOk.data(), kOk.size());
    XFlush(display_);
  }

  Display* display_;
  std::vector<std::string> lines_;
  // Null when "fixed" could not be loaded; otherwise fontInfo_ points to the same structure, which
  // must be freed once.
  XFontStruct* font_ = nullptr;
  XFontStruct* fontInfo_ = nullptr;
  int lineHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelRect button_;
  Window window_ = None;
  GC gc_ = nullptr;
};

}  // namespace

void showErrorBox(const std::string& title, const std::string& message) {
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return;
  // Declared after the connection so that it is destroyed first: its destructor still makes X
  // calls.
  ErrorBox box(display.get(), title, message);
  box.waitForDismissal();
}

}  // namespace viewer::runtime::x11

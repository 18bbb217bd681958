// The window on Windows, where the system puts a window where it is asked to and no
// other program can take it away.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "viewer/runtime/sdl/window_system.h"

namespace viewer::runtime::sdl {

namespace {

// A fixed dialog frame: caption and system menu with its close box, no minimize or
// maximize box, no sizing border. The modal-dialog frame keeps the class icon out of
// the title bar; the taskbar still shows it.
constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS |
                               WS_CLIPCHILDREN;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr const wchar_t* kSdlProcedureProperty = L"DulvoKidney.SdlWindowProcedure";

HWND windowHandle(SDL_Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) {
    return nullptr;
  }
  return info.info.win.window;
}

// SDL fixes a window that the user may not resize at the size that its own frame
// calculation gives, which knows no extended styles; the frame is given its own size
// here once SDL has answered.
LRESULT CALLBACK fixedFrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto sdlProcedure =
      reinterpret_cast<WNDPROC>(GetPropW(window, kSdlProcedureProperty));
  const LRESULT result = CallWindowProcW(sdlProcedure, window, message, wParam, lParam);
  if (message == WM_GETMINMAXINFO) {
    RECT client{};
    RECT frame{};
    if (GetClientRect(window, &client) != FALSE && GetWindowRect(window, &frame) != FALSE) {
      RECT wanted = client;
      AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
      auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
      const POINT size{wanted.right - wanted.left, wanted.bottom - wanted.top};
      info.ptMinTrackSize = size;
      info.ptMaxTrackSize = size;
      info.ptMaxSize = size;
      info.ptMaxPosition = POINT{frame.left, frame.top};
    }
  }
  return result;
}

}  // namespace

void applyFixedDialogFrame(SDL_Window& window, int width, int height) {
  HWND handle = windowHandle(window);
  if (handle == nullptr) return;
  // SDL put the client area where it was asked to; the new frame goes around it there.
  POINT origin{0, 0};
  ClientToScreen(handle, &origin);
  SetPropW(handle, kSdlProcedureProperty,
           reinterpret_cast<HANDLE>(GetWindowLongPtrW(handle, GWLP_WNDPROC)));
  SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(fixedFrameProcedure));
  SetWindowLongW(handle, GWL_STYLE, static_cast<LONG>(kDialogStyle));
  SetWindowLongW(handle, GWL_EXSTYLE, static_cast<LONG>(kDialogExStyle));
  SendMessageW(handle, WM_SETICON, ICON_SMALL, 0);
  SendMessageW(handle, WM_SETICON, ICON_BIG, 0);
  RECT frame{origin.x, origin.y, origin.x + width, origin.y + height};
  AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  SetWindowPos(handle, nullptr, frame.left, frame.top, frame.right - frame.left,
               frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Windows shows a window at once, and gives it the focus when asked.
void showWindow(SDL_Window& window) {
  SDL_ShowWindow(&window);
  SDL_RaiseWindow(&window);
  SDL_SetWindowInputFocus(&window);
}

void takeFocusOnceShown(SDL_Window& /*window*/) {}

// No window manager drops a window on Windows.
void showAgainIfDropped(SDL_Window& /*window*/, const PlacementSeen& /*seen*/) {}

// Windows puts a window where it is asked to: there is no window manager to watch.
std::optional<PlacementSeen> lookAtPlacement(SDL_Window& /*window*/) { return std::nullopt; }

void requestClientOrigin(SDL_Window& window, ScreenPoint to) {
  SDL_SetWindowPosition(&window, to.x, to.y);
}

// Windows has no window manager to ask, and the window is placed by the first request.
void askManagerForClientOrigin(SDL_Window& /*window*/, ScreenPoint /*to*/) {}

// Window calls on Windows take effect before they return.
// Windows answers every call of the window's at once: nothing fails later.
std::unique_ptr<OwnWindowRequests> watchOwnRequests(SDL_Window& /*window*/) {
  return std::make_unique<OwnWindowRequests>();
}

void syncWithDisplay(SDL_Window& /*window*/) {}

// DestroyWindow works only on the thread that made the window: no other program can
// take it away, only ask it to close (WM_CLOSE, which SDL reports).
bool destroysWindow(const SDL_Event& /*event*/, SDL_Window& /*window*/) { return false; }

}  // namespace viewer::runtime::sdl

// The Windows side of the SDL backend: built instead of the X11 and Wayland helpers, the
// video start-up and the error box of the Linux build.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <string>

#include "viewer/runtime/program_end.h"
#include "viewer/runtime/sdl/error_box.h"
#include "viewer/runtime/sdl/key_codes.h"
#include "viewer/runtime/sdl/video_subsystem.h"
#include "viewer/runtime/sdl/window_system.h"
#include "viewer/runtime/termination_signals.h"

namespace viewer::runtime::sdl {

namespace {

// A fixed dialog frame: caption and system menu with its close box, no minimize or
// maximize box, no sizing border. The modal-dialog frame keeps the class icon out of
// the title bar; the taskbar still shows it.
constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS |
                               WS_CLIPCHILDREN;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr const wchar_t* kSdlProcedureProperty = L"DulvoKidney.SdlWindowProcedure";

// The event type of a primary press's message time; registered when video starts.
Uint32 pressEventType = static_cast<Uint32>(-1);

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

// Called by SDL for each message it takes from the queue, before handing it on; the
// button event that SDL makes of it follows this one in SDL's queue. The message's time
// is the time the user pressed, however long the message then waited in the queue.
void SDLCALL notePrimaryPress(void* /*userdata*/, void* /*window*/, unsigned int message,
                              Uint64 /*wParam*/, Sint64 /*lParam*/) {
  if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) return;
  if (pressEventType == static_cast<Uint32>(-1)) return;
  SDL_Event event{};
  event.user.type = pressEventType;
  event.user.code = static_cast<Sint32>(GetMessageTime());
  SDL_PushEvent(&event);
}

std::wstring wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
  }
  return text;
}

}  // namespace

VideoSubsystem::VideoSubsystem() {
  // The viewer has no business outside its window: the screen saver must work as if it
  // were not running (SDL would hold it off by default).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchTerminationSignals();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw RuntimeError("cannot open the window", SDL_GetError());
  }
  pressEventType = SDL_RegisterEvents(1);
  SDL_SetWindowsMessageHook(notePrimaryPress, nullptr);
}

VideoSubsystem::~VideoSubsystem() {
  SDL_SetWindowsMessageHook(nullptr, nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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

// Windows puts a window where it is asked to: there is no window manager to watch.
std::optional<PlacementSeen> lookAtPlacement(SDL_Window& /*window*/) { return std::nullopt; }

void requestClientOrigin(SDL_Window& window, ScreenPoint to) {
  SDL_SetWindowPosition(&window, to.x, to.y);
}

// Windows has no window manager to ask, and the window is placed by the first request.
void askManagerForClientOrigin(SDL_Window& /*window*/, ScreenPoint /*to*/) {}

// Window calls on Windows take effect before they return.
void syncWithDisplay(SDL_Window& /*window*/) {}

// DestroyWindow works only on the thread that made the window: no other program can
// take it away, only ask it to close (WM_CLOSE, which SDL reports).
bool destroysWindow(const SDL_Event& /*event*/, SDL_Window& /*window*/) { return false; }

std::optional<std::uint32_t> primaryPressTime(const SDL_Event& event) {
  if (pressEventType == static_cast<Uint32>(-1) || event.type != pressEventType) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(event.user.code);
}

// Typed text in the ANSI code page, as Windows' own character messages would give it:
// one byte for a character of a single-byte code page, the lead and trail bytes of a
// double-byte one together (a negative code), '?' for a character that it lacks.
std::vector<std::int16_t> typedKeyCodes(std::string_view text) {
  std::vector<std::int16_t> codes;
  const std::wstring characters = wide(std::string(text));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const bool pair = IS_HIGH_SURROGATE(characters[i]) && i + 1 < characters.size() &&
                      IS_LOW_SURROGATE(characters[i + 1]);
    const int units = pair ? 2 : 1;
    char bytes[4] = {};
    BOOL lacking = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &characters[i], units,
                                           bytes, sizeof bytes, nullptr, &lacking);
    if (pair) ++i;
    if (lacking != FALSE || length < 1 || length > 2) {
      codes.push_back(kUnmappableCharacter);
    } else if (length == 1) {
      codes.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[0])));
    } else {
      const auto lead = static_cast<unsigned char>(bytes[0]);
      const auto trail = static_cast<unsigned char>(bytes[1]);
      codes.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>((lead << 8) | trail)));
    }
  }
  return codes;
}

void showErrorBox(const std::string& title, const std::string& message) {
  MessageBoxW(nullptr, wide(message).c_str(), wide(title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace viewer::runtime::sdl

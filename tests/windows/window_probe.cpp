// The real-window test of dulvokidney.exe, run under Wine on a private X display: it
// starts the program, looks at the window that the program asked Windows for (title,
// styles, client rectangle, icon), watches the frames play, then ends the program as
// the user would and checks its exit status. Prints one line per check; exits 0 only
// when every check passed.
// Usage: window_probe.exe PROGRAM.exe FRAMES_DIR esc|close-box|double-click|error-box
#include <turbojpeg.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "probe_checks.h"
#include "viewer/dulvo_kidney_layout.h"
#include "viewer/runtime/pixel_geometry.h"

namespace {

using Clock = std::chrono::steady_clock;

const wchar_t* const kTitle =
    L"Dulvo   SingleCylinder SingleShaft Pin Section                 "
    L"Use: SpaceBar + - / * mouse , .      ESC to Quit";

using probe::check;
using probe::text;

// A decoded frame, 4 bytes a pixel in the order of a 32-bit DIB (blue, green, red, x).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> bytes;
  const unsigned char* at(int x, int y) const {
    return &bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) * 4];
  }
};

std::optional<Pixels> decodeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> jpeg((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (jpeg.empty()) return std::nullopt;
  tjhandle decoder = tjInitDecompress();
  Pixels pixels;
  int subsampling = 0;
  int colourspace = 0;
  bool ok = tjDecompressHeader3(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                                &pixels.width, &pixels.height, &subsampling, &colourspace) == 0;
  if (ok) {
    pixels.bytes.resize(static_cast<std::size_t>(pixels.width) *
                        static_cast<std::size_t>(pixels.height) * 4);
    ok = tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                       pixels.bytes.data(), pixels.width, 0, pixels.height, TJPF_BGRX, 0) == 0;
  }
  tjDestroy(decoder);
  if (!ok) return std::nullopt;
  return pixels;
}

// What the screen shows in `area` (screen pixels), read through the screen's own DC.
Pixels captureScreen(const RECT& area) {
  Pixels shot;
  shot.width = area.right - area.left;
  shot.height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.width, shot.height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const unsigned char*>(bits);
  shot.bytes.assign(first, first + static_cast<std::size_t>(shot.width) *
                                       static_cast<std::size_t>(shot.height) * 4);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

// Whether `shot` shows the top-left part of `frame`, each channel within 2 of it (on a
// grid of every third pixel, which tells any two frames of the set apart).
bool shows(const Pixels& shot, const Pixels& frame) {
  if (frame.width < shot.width || frame.height < shot.height) return false;
  for (int y = 0; y < shot.height; y += 3) {
    for (int x = 0; x < shot.width; x += 3) {
      const unsigned char* a = shot.at(x, y);
      const unsigned char* b = frame.at(x, y);
      for (int c = 0; c < 3; ++c) {
        if (a[c] + 2 < b[c] || b[c] + 2 < a[c]) return false;
      }
    }
  }
  return true;
}

std::optional<int> frameShown(const Pixels& shot, const std::vector<Pixels>& frames) {
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (shows(shot, frames[i])) return static_cast<int>(i);
  }
  return std::nullopt;
}

HWND waitForWindow(DWORD processId, std::chrono::seconds patience,
                   const wchar_t* title = kTitle) {
  const auto deadline = Clock::now() + patience;
  while (Clock::now() < deadline) {
    HWND window = FindWindowW(nullptr, title);
    DWORD owner = 0;
    if (window != nullptr) GetWindowThreadProcessId(window, &owner);
    if (window != nullptr && owner == processId && IsWindowVisible(window) != FALSE) {
      return window;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return nullptr;
}

void checkWindow(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  check(std::wstring(title) == kTitle, "the window carries the title, spaces and all");
  const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  check((style & WS_CAPTION) == WS_CAPTION, "it has a title bar");
  check((style & WS_SYSMENU) != 0, "it has a system menu and close box");
  check((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0, "it has no minimize or maximize box");
  check((style & WS_THICKFRAME) == 0, "it has no sizing border");
  check((exStyle & WS_EX_DLGMODALFRAME) != 0, "it has a dialog frame, without icon in the title bar");
  check(SendMessageW(window, WM_GETICON, ICON_SMALL, 0) == 0 &&
            SendMessageW(window, WM_GETICON, ICON_BIG, 0) == 0,
        "no icon is set on the window");
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  check(client.right == 1018 && client.bottom == 736,
        text("the client area is 1018 x 736 (%ld x %ld)", client.right, client.bottom));
  check(origin.x == 3 && origin.y == 29,
        text("the client area opens at (3, 29) (%ld, %ld)", origin.x, origin.y));
}

// Frame 0 shows only while the frames load, so the first frame caught may be 1; from
// there each frame follows the one before, one a second at the start pace.
void checkPlayback(HWND window, const std::vector<Pixels>& frames) {
  const viewer::runtime::PixelGeometry geometry =
      viewer::runtime::pixelGeometry(viewer::dulvoKidneyLayout());
  POINT origin{geometry.drawingArea.left, geometry.drawingArea.top};
  ClientToScreen(window, &origin);
  const viewer::runtime::PixelRect visible = geometry.visibleDrawingArea();
  const RECT area{origin.x, origin.y, origin.x + visible.width, origin.y + visible.height};
  std::vector<int> seen;
  std::vector<Clock::time_point> changes;
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (seen.size() < 5 && Clock::now() < deadline) {
    const std::optional<int> frame = frameShown(captureScreen(area), frames);
    if (frame && (seen.empty() || seen.back() != *frame)) {
      seen.push_back(*frame);
      changes.push_back(Clock::now());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string order;
  for (const int frame : seen) order += text(" %d", frame);
  check(seen.size() == 5, "five frames of the set were seen:" + order);
  if (seen.empty()) return;
  check(seen.front() <= 1, "the first frame seen is 0 or 1");
  bool inOrder = true;
  for (std::size_t i = 1; i < seen.size(); ++i) inOrder = inOrder && seen[i] == seen[i - 1] + 1;
  check(inOrder, "each frame follows the one before");
  // From the second change on, so that loading and the window's first paint are left out.
  if (changes.size() >= 3) {
    const std::chrono::duration<double> span = changes.back() - changes[1];
    const double perFrame = span.count() / static_cast<double>(changes.size() - 2);
    check(perFrame > 0.7 && perFrame < 1.6,
          text("a frame lasts about a second (%.3f s)", perFrame));
  }
}

// Clicks on the picture area as the mouse delivers them; each message is stamped with
// the time it was posted, which is the time the program must judge clicks by.
void click(HWND window) {
  const LPARAM at = MAKELPARAM(500, 400);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// Two clicks made `apart` from one another while the program is held (its thread
// suspended), so that it reads both at once when it goes on: only the times that the
// messages carry tell how far apart the user made them.
void clickTwiceWhileHeld(HWND window, HANDLE thread, std::chrono::milliseconds apart) {
  SuspendThread(thread);
  click(window);
  std::this_thread::sleep_for(apart);
  click(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ResumeThread(thread);
}

// Two slow clicks (700 ms apart) are two clicks and leave the program running; two
// quick ones (100 ms apart) are a double-click, which ends it, however long after the
// program reads them.
void doubleClick(HWND window, const PROCESS_INFORMATION& process) {
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(500, 400));
  click(window);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  click(window);
  check(WaitForSingleObject(process.hProcess, 3000) == WAIT_TIMEOUT,
        "two clicks 700 ms apart leave the program running");
  clickTwiceWhileHeld(window, process.hThread, std::chrono::milliseconds(700));
  check(WaitForSingleObject(process.hProcess, 3000) == WAIT_TIMEOUT,
        "two clicks made 700 ms apart and read together leave it running");
  clickTwiceWhileHeld(window, process.hThread, std::chrono::milliseconds(100));
}

// A program whose frame cannot be decoded shows the runtime error in a message box of
// its own, waits for it to be dismissed, and ends with status 1.
void checkErrorBox(const PROCESS_INFORMATION& process) {
  HWND box = waitForWindow(process.dwProcessId, std::chrono::seconds(60), L"DulvoKidney: error");
  check(box != nullptr, "the error box appears, owned by the program");
  if (box == nullptr) return;
  wchar_t boxClass[64] = {};
  GetClassNameW(box, boxClass, 64);
  check(std::wstring(boxClass) == L"#32770", "it is a Windows message box");
  // A message box's text is the static control numbered 0xFFFF.
  wchar_t message[512] = {};
  GetDlgItemTextW(box, 0xFFFF, message, 512);
  const std::wstring expected = L"Image7 yields no picture: Premature end of JPEG file";
  check(std::wstring(message) == expected, "it names the holder and libjpeg's reason");
  check(WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT,
        "the program waits for the box to be dismissed");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  check(ended && status == 1, text("once it is dismissed the program ends with status 1 (%lu)",
                                   status));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: window_probe PROGRAM.exe FRAMES_DIR esc|close-box|double-click|error-box\n");
    return 2;
  }
  const std::wstring program = argv[1];
  const std::wstring framesDir = argv[2];
  const std::wstring ending = argv[3];
  std::vector<Pixels> frames;
  for (int holder = 1; holder <= 24; ++holder) {
    const std::wstring path = framesDir + L"/Image" + std::to_wstring(holder) + L".jpg";
    const std::optional<Pixels> frame = decodeFile(std::string(path.begin(), path.end()));
    if (!frame) {
      std::fprintf(stderr, "cannot read frame %d\n", holder);
      return 2;
    }
    frames.push_back(*frame);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process) == FALSE) {
    std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  if (ending == L"error-box") {
    checkErrorBox(process);
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return probe::verdict();
  }
  HWND window = waitForWindow(process.dwProcessId, std::chrono::seconds(60));
  check(window != nullptr, "the window appears");
  if (window != nullptr) {
    checkWindow(window);
    if (ending == L"double-click") {
      // Once the frames have loaded and the loop runs.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      doubleClick(window, process);
    } else if (ending == L"esc") {
      checkPlayback(window, frames);
      // The key as the keyboard delivers it: Esc's virtual key, scan code 1.
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      PostMessageW(window, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
    } else {
      checkPlayback(window, frames);
      // The system menu's Close, which the close box sends too.
      PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
  }
  const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  check(ended, "the program ends");
  check(ended && status == 0, text("it ends with status 0 (%lu)", status));
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return probe::verdict();
}

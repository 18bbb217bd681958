/*
 * Shows an error in a Windows message box and blocks until it is dismissed.
 */
#include <windows.h>

#include "viewer/runtime/sdl/error_box.h"
#include "viewer/runtime/sdl/windows_code_page.h"

namespace viewer::runtime::sdl {

void showErrorBox(const std::string& title, const std::string& message) {
  // With no owner given, MB_TASKMODAL is what disables this thread's other top-level windows
  // meanwhile.
  MessageBoxW(nullptr, wide(message).c_str(), wide(title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace viewer::runtime::sdl

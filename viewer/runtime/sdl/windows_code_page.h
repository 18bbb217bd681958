#pragma once

#include <string>

// Text between UTF-8, as SDL hands it, and what the Windows API takes.
namespace viewer::runtime::sdl {

// `utf8` as the UTF-16 text of the Windows API's wide functions.
std::wstring wide(const std::string& utf8);

}  // namespace viewer::runtime::sdl

#pragma once

// The program's version as one line of text, kept in the binary so that `strings` or a
// file manager's properties page can tell which build is installed, e.g.
//   "DulvoKidney FileVersion 1.00 ProductVersion 1.00 (1.0.0.0)"
// Generated from the CMake project version by cmake/packaging.cmake.
extern "C" const char dulvokidney_version_record[];

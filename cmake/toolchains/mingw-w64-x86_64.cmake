# Cross-builds for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix).
# The posix thread model is the one whose libstdc++ has std::thread and std::jthread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DULVOKIDNEY_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DULVOKIDNEY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DULVOKIDNEY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DULVOKIDNEY_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw sysroot and from the Windows builds of the
# dependencies (scripts/windows-deps.sh); programs that run during the build come from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${DULVOKIDNEY_MINGW_TRIPLE})
set(DULVOKIDNEY_WINDOWS_PREFIX "" CACHE PATH
    "Where scripts/windows-deps.sh installed SDL2 and libjpeg-turbo for Windows")
if(DULVOKIDNEY_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${DULVOKIDNEY_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL beyond Windows' own: the C and C++ runtimes and winpthread
# are linked in, as SDL2 and libjpeg-turbo are (static libraries).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

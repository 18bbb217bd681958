# Builds the viewer for the browser with Debian's Emscripten (em++, binaryen), offline:
# no Emscripten port is used, and the libraries come from scripts/web-deps.sh.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The program ends and reports errors by throwing (ProgramEnd, RuntimeError), so every
# translation unit must catch and unwind C++ exceptions; Emscripten leaves that off.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# em++ runs helpers under node that need the JavaScript modules Debian ships in
# /usr/share/nodejs; a node other than Debian's own, first on the path, does not look
# there. Set for every compile and link, however the build is started.
set(DULVOKIDNEY_EM_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${DULVOKIDNEY_EM_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${DULVOKIDNEY_EM_ENV})

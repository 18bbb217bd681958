# The build for the browser (the web preset, Emscripten): the viewer and its controls on
# the web backend, made into one self-contained page, and the page's tests in Chromium.
option(BUILD_TESTING "Build the page's browser tests (Debian chromium, npm)" ON)
include(cmake/warnings.cmake)

# libjpeg-turbo built for WebAssembly by scripts/web-deps.sh.
set(DULVOKIDNEY_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web-deps.sh put libjpeg-turbo for WebAssembly")
find_library(WEB_TURBOJPEG turbojpeg PATHS ${DULVOKIDNEY_WEB_PREFIX}/lib NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
if(NOT WEB_TURBOJPEG OR NOT EXISTS ${DULVOKIDNEY_WEB_PREFIX}/include/turbojpeg.h)
  message(FATAL_ERROR "libjpeg-turbo for WebAssembly is not in ${DULVOKIDNEY_WEB_PREFIX}: "
                      "run scripts/web-deps.sh first")
endif()
add_library(libjpeg-turbo::turbojpeg STATIC IMPORTED)
set_target_properties(libjpeg-turbo::turbojpeg PROPERTIES
  IMPORTED_LOCATION ${WEB_TURBOJPEG}
  INTERFACE_INCLUDE_DIRECTORIES ${DULVOKIDNEY_WEB_PREFIX}/include)

# The licence texts that the page carries (scripts/release.sh adds those of libjpeg-turbo
# and of Emscripten's runtime).
set(DULVOKIDNEY_PAGE_NOTICES "${PROJECT_SOURCE_DIR}/LICENSE" CACHE STRING
    "Licence texts written into the page, a list of files, each under its file's name")

# What the C++ library of this Emscripten lacks, it has under other names.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/viewer/runtime/web/compat)

add_subdirectory(viewer)
add_subdirectory(controls)
if(BUILD_TESTING)
  enable_testing()
  add_subdirectory(tests/web)
endif()

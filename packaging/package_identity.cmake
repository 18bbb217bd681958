# The names, version and descriptions that the installed files and the package carry.
# Shared by cmake/packaging.cmake and the packaging tests, which check the results.
# What the user sees as the version: major and a two-digit minor, "1.00" for 1.0.0.0.
if(PROJECT_VERSION_MINOR LESS 10)
  set(DULVOKIDNEY_DISPLAY_VERSION ${PROJECT_VERSION_MAJOR}.0${PROJECT_VERSION_MINOR})
else()
  set(DULVOKIDNEY_DISPLAY_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
endif()

# The Debian package's name, which also names its folder under share/doc.
set(DULVOKIDNEY_PACKAGE_NAME dulvokidney)
# The Debian revision of this version; packaging/changelog.Debian's newest entry must
# carry the same version and revision.
set(DULVOKIDNEY_DEBIAN_REVISION 1)
set(DULVOKIDNEY_APP_ID "org.dulvokidney.DulvoKidney" CACHE STRING
    "Reverse-domain name of the desktop entry and the AppStream record")
set(DULVOKIDNEY_VENDOR "The DulvoKidney developers" CACHE STRING "Who makes the program")
set(DULVOKIDNEY_MAINTAINER "The DulvoKidney developers <maintainers@dulvokidney.org>"
    CACHE STRING "Maintainer of the Debian package, as Name <address>")
set(DULVOKIDNEY_HOMEPAGE "https://dulvokidney.org/" CACHE STRING "The program's home page")
set(DULVOKIDNEY_SCREENSHOT_URL "https://dulvokidney.org/screenshot.png" CACHE STRING
    "Where software centres fetch the program's screenshot")
# SPDX name of the licence in LICENSE, which covers the code, the frames and the icons.
# Not a cache entry: it states a fact of the sources, not a choice of whoever builds them.
set(DULVOKIDNEY_LICENSE "MIT")
set(DULVOKIDNEY_RELEASE_DATE "2026-12-12" CACHE STRING
    "Date of this version's release, YYYY-MM-DD, for the AppStream record and manual page")
set(DULVOKIDNEY_SUMMARY "Crossed-eye stereo animation of a single-cylinder cam mechanism")
# The sizes of the icon theme's pixel icons, in pixels a side.
set(DULVOKIDNEY_PNG_SIZES 16 22 24 32 48 64 128 256)
# Only the program and its desktop files are installed and packaged, not tools or tests.
set(DULVOKIDNEY_INSTALL_COMPONENT viewer)

# Desktop integration and packaging: the version record built into the program, its icon
# and Windows resources, the install layout and the Debian package.
# Included at the end of the top-level CMakeLists.txt, once every target exists.
include(GNUInstallDirs)

include(${PROJECT_SOURCE_DIR}/packaging/package_identity.cmake)

add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${PROJECT_BINARY_DIR}/packaging)

set(version_record ${PROJECT_BINARY_DIR}/packaging/version_record.cpp)
configure_file(${PROJECT_SOURCE_DIR}/packaging/version_record.cpp.in ${version_record} @ONLY)
target_sources(dulvokidney PRIVATE ${version_record})
target_include_directories(dulvokidney PRIVATE ${PROJECT_SOURCE_DIR})

# The resource script is written on every platform so that its contents can be checked
# anywhere; only a Windows build compiles it into the program.
set(resource_script ${PROJECT_BINARY_DIR}/packaging/dulvokidney.rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/dulvokidney.rc.in ${resource_script} @ONLY)
if(WIN32)
  enable_language(RC)
  target_sources(dulvokidney PRIVATE ${resource_script})
  set_source_files_properties(${resource_script} PROPERTIES
                              OBJECT_DEPENDS ${DULVOKIDNEY_ICO_FILE})
  add_dependencies(dulvokidney dulvokidney_icons)
endif()

if(WIN32)
  # The ZIP holds dulvokidney.exe alone, at its top: unpacked, it runs where it lands.
  install(TARGETS dulvokidney RUNTIME DESTINATION . COMPONENT ${DULVOKIDNEY_INSTALL_COMPONENT})
else()
  install(TARGETS dulvokidney RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${DULVOKIDNEY_INSTALL_COMPONENT})
endif()

set(CPACK_PACKAGE_NAME ${DULVOKIDNEY_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR ${DULVOKIDNEY_VENDOR})
set(CPACK_PACKAGE_VERSION ${DULVOKIDNEY_DISPLAY_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${DULVOKIDNEY_SUMMARY})
# Debian shows the first line as the summary and the rest as it is, so it is wrapped here.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "DulvoKidney plays an endless animation of a single-cylinder, single-shaft cam\n"
    "mechanism, each frame a stereo pair for crossed-eye viewing. The keyboard\n"
    "plays, pauses and steps it, the pointer sets its pace, and a click enters a\n"
    "scrub mode that steps through the frames as the pointer moves.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT ${DULVOKIDNEY_MAINTAINER})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};${DULVOKIDNEY_INSTALL_COMPONENT};/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DULVOKIDNEY_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DULVOKIDNEY_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DULVOKIDNEY_HOMEPAGE})
# dpkg-shlibdeps reads the program's libraries and names the packages that hold them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On Wayland alone, where the SDL program is the one to run, GNOME's compositor leaves
# the window's frame to the program; SDL draws it through libdecor's plugin, and without
# the plugin the window has no title bar and no close box.
if(DULVOKIDNEY_BACKEND STREQUAL "sdl")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The folders CPack makes for the package's tree, whatever the umask of whoever packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${DULVOKIDNEY_PACKAGE_NAME}-${DULVOKIDNEY_DISPLAY_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
include(CPack)

# The same sources give the same bytes wherever and whenever they are built: the folders
# of the sources and of the build are left out of what the compiler writes (__FILE__,
# debug information), and a Windows program carries no link time in its PE header.
# Included before any target, so that every target of ours is built so.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                    "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()
# Folders that install() makes would otherwise take their permissions from the umask of
# whoever builds, and the packages would carry them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

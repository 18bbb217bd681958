# shellcheck shell=bash
# Sourced by the scripts that build a third-party library for another platform. Such a
# build is the same for every clone on a machine, so it is made once per user, in a cache
# folder named after everything that shapes it, and a clone's build folder links to it.

# library_cache_entry NAME KEY...: prints the cache folder for NAME built from KEY (the
# script that builds it, the versions, the compiler's identity): another KEY is another
# folder, so a changed build is never mistaken for the old one.
library_cache_entry() {
  local name=$1
  shift
  local cache=${DULVOKIDNEY_LIBRARY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/dulvokidney}
  local key
  key=$(printf '%s\n' "$@" | sha256sum | cut -c1-16)
  echo "$cache/$name-$key"
}

# library_cache_link ENTRY LINK: points LINK (a clone's prefix folder) at the cache ENTRY's
# prefix, replacing whatever was there.
library_cache_link() {
  local entry=$1 link=$2
  mkdir -p "$(dirname "$link")"
  rm -rf "$link"
  ln -s "$entry/prefix" "$link"
}

# library_cache_build ENTRY BUILDER: unless ENTRY is complete, runs BUILDER WORK PREFIX,
# with a fresh work folder, to install into ENTRY/prefix (its final place: the libraries'
# CMake files may name it), and marks ENTRY complete only once that succeeded. Under a
# lock, so that two clones building at once build it once; a stopped build is started
# again from nothing.
library_cache_build() {
  local entry=$1 builder=$2
  mkdir -p "$(dirname "$entry")"
  (
    flock 9
    [[ -f $entry/complete ]] && exit 0
    rm -rf "$entry"
    mkdir -p "$entry/work"
    "$builder" "$entry/work" "$entry/prefix"
    # The sources and build trees are not needed once installed; the logs are kept.
    find "$entry/work" -mindepth 1 -maxdepth 1 ! -name '*.log' -exec rm -rf {} +
    touch "$entry/complete"
  ) 9> "$entry.lock"
}

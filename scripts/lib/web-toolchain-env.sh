# Sourced by the scripts that run Debian's Emscripten. Its compiler runs helpers under
# node that need the JavaScript modules Debian ships (acorn) from /usr/share/nodejs; a
# node other than Debian's own, first on the path, does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

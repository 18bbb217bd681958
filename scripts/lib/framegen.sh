# Sourced by scripts that render frames: builds the renderer once into build/framegen
# and runs it with the arguments given.
run_framegen() {
  cmake --preset release -B build/framegen >/dev/null
  cmake --build build/framegen -j2 --target framegen
  build/framegen/framegen/framegen "$@"
}

#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
# Usage: scripts/install-deps.sh build|display|quick|test|bench|windows|web|release
set -euo pipefail

build_packages=(cmake ninja-build g++ libsdl2-dev libturbojpeg0-dev libjpeg62-turbo-dev libx11-dev libxext-dev x11-utils dpkg-dev file)
display_packages=(xvfb openbox x11-apps netpbm)
test_packages=("${build_packages[@]}" "${display_packages[@]}" clang-14 libclang-rt-14-dev libgtest-dev libbenchmark-dev xdotool libxss-dev libxtst-dev libjpeg-turbo-progs dbus-x11 weston xwayland fluxbox i3-wm metacity icewm jwm
  mutter muffin marco mate-settings-daemon-common xfwm4 kwin-x11 kwin-style-breeze libglib2.0-bin
  desktop-file-utils appstream zlib1g-dev man-db lintian clang-tidy-14 cppcheck)
# The quick check: the g++ build with its tests, and real windows under openbox.
quick_packages=("${build_packages[@]}" "${display_packages[@]}" libgtest-dev libbenchmark-dev xdotool
  libxss-dev libxtst-dev libjpeg-turbo-progs zlib1g-dev)
bench_packages=("${test_packages[@]}" feh xrestop)
# The Windows cross-build and its tests under Wine (the posix thread model's compilers
# have std::thread; googletest's sources are built for Windows). Wine only recommends
# its fonts and the X libraries that its display driver loads, so they are named here.
# wixl and msitools make and read the Windows installer (faketime gives them the time
# of the sources).
windows_packages=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix wine64 wine googletest
  libjpeg-turbo-progs xvfb fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3
  libxcomposite1 libxinerama1 libxxf86vm1 wixl msitools faketime)
test_packages+=("${windows_packages[@]}")
# The page for the browser: Debian's Emscripten and binaryen build it, Debian's Chromium
# and Firefox ESR run its tests (driven from node; npm installs the driver), djpeg and
# pngtopnm read the frames and the screenshots. node and npm come from Debian where the
# machine has none.
web_packages=(cmake ninja-build emscripten binaryen chromium firefox-esr libjpeg-turbo-progs netpbm)
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)
test_packages+=("${web_packages[@]}")
# scripts/release.sh: every artifact (the Linux build, the Windows and the web ones), the
# ZIP, and diffoscope to show where two builds that should be the same are not.
release_packages=("${build_packages[@]}" "${windows_packages[@]}" "${web_packages[@]}" zip
  diffoscope-minimal)
test_packages+=(zip diffoscope-minimal)

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  display) wanted=("${display_packages[@]}") ;;
  quick) wanted=("${quick_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  release) wanted=("${release_packages[@]}") ;;
  *) echo "usage: $0 build|display|quick|test|bench|windows|web|release" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

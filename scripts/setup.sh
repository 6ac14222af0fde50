#!/usr/bin/env bash
# Installs every Debian package the project builds, tests, packages and plays with. The web
# build runs its tests under node, which comes from outside Debian (Debian's nodejs would
# conflict with it): it is checked for, not installed.
# Safe to run again: it only installs what is missing, and updates the
# package lists at most once per run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev vorbis-tools fonts-dejavu-core fonts-comfortaa
  libsdl2-dev libepoxy-dev libopenal-dev
  xvfb xauth xdotool x11-apps libegl-dev libgl1-mesa-dri
  glslang-tools
  emscripten
  desktop-file-utils appstream man-db groff-base dpkg-dev file lintian
)

if ! command -v node >/dev/null 2>&1; then
  echo "setup: node (v20 or later) is needed for the web build's tests and is not on the PATH" >&2
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package the project builds, tests, packages and plays with, and the
# browser test's driver. The web build runs its tests under node, which comes from outside
# Debian (Debian's nodejs would conflict with it): it is checked for, not installed.
# Safe to run again: it only installs what is missing, and updates the
# package lists at most once per run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev vorbis-tools fonts-dejavu-core fonts-comfortaa
  libsdl2-dev libx11-dev libepoxy-dev libopenal-dev
  xvfb xauth xdotool x11-apps libegl-dev libgl1-mesa-dri
  glslang-tools emscripten chromium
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

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser test drives Debian's chromium with playwright-core, at the version
# tests/web/package-lock.json pins, installed into tests/web/node_modules. It never
# downloads a browser of its own. npm comes with node, from outside Debian too.
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if ! command -v npm >/dev/null 2>&1; then
  echo "setup: npm is not on the PATH: the browser test's playwright-core is not installed" >&2
  exit 0
fi
pinned="$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")"
installed="$(node -p "try { require('$web_tests/node_modules/playwright-core/package.json').version } catch { '' }")"
if [ "$installed" != "$pinned" ]; then
  echo "setup: installing playwright-core $pinned into tests/web/node_modules"
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and plays with, and the
# browser test's driver. Safe to run again: it only installs what is missing, and
# updates the package lists at most once per run.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-comfortaa
  libsdl2-dev libepoxy-dev libopenal-dev
  xvfb xauth xdotool x11-apps libegl-dev libgl1-mesa-dri
  chromium
)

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
# downloads a browser of its own. Node.js and npm come with the machine, not from
# Debian (its nodejs and npm packages would replace them).
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if ! command -v npm >/dev/null 2>&1; then
  echo "setup: npm is missing: the browser test needs Node.js 20 and npm" >&2
  exit 1
fi
pinned="$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")"
installed="$(node -p "try { require('$web_tests/node_modules/playwright-core/package.json').version } catch { '' }")"
if [ "$installed" != "$pinned" ]; then
  echo "setup: installing playwright-core $pinned into tests/web/node_modules"
  (cd "$web_tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

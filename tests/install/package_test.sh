#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, its file list the same as
# the install tree's (the program in /usr/games), its library dependencies computed, unpacked into a temporary root
# where the game plays headless, and lintian without an error (its warnings are printed).
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/quarterturn_${version}_$(dpkg --print-architecture).deb"
test -f "$deb" || { ls "$work/out"; fail "no $(basename "$deb")"; }

# The library dependencies come from dpkg-shlibdeps: the window's, the sound's and the C++
# runtime's packages are named without anyone writing them down.
depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for library in libsdl2-2.0-0 libopenal1 libepoxy0 libstdc++6 libc6; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library"
done

# apt takes it: every dependency is a package it can install (all are here already, as the
# build needs them).
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.txt" 2>&1 ||
  { cat "$work/apt.txt"; fail "apt cannot install the package"; }

# Its files are the install tree's, laid out under /usr, but for the program: Debian keeps
# games in /usr/games.
DESTDIR="$work/tree" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/tree" && find . -type f -o -type l | sed -e 's|^\./|/|' -e 's|^/usr/bin/quarterturn$|/usr/games/quarterturn|' |
  sort) >"$work/tree.txt"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/deb.txt"
diff -u "$work/tree.txt" "$work/deb.txt" || fail "the package's files differ from the install tree's"
echo "package_test: $(wc -l <"$work/deb.txt") files, as installed"

# Unpacked anywhere, the game plays.
dpkg -x "$deb" "$work/root"
bash "$here/play_level1.sh" "$work/root/usr/games/quarterturn" "$work/data" ||
  fail "the unpacked game did not play level 1 to its panel"

# lintian: no error; the warnings are shown.
set +e
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
code=$?
set -e
cat "$work/lintian.txt"
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors"; fi
# 1 is errors found (none, as just seen, unless it failed on something else), 2 lintian's own failure.
test "$code" -eq 0 || fail "lintian exited $code"
echo "package_test: $(basename "$deb") is sound"

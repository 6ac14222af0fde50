#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the prefix moved whole
# elsewhere, and the game played from there; the desktop files validated, the manual
# page rendered; without its asset folder the program says where it looked and exits 1.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1
source=$2
version=$3
app_id=$4
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/staged" --strip >/dev/null
mv "$work/staged" "$work/moved"
prefix="$work/moved"
game="$prefix/bin/quarterturn"

for file in bin/quarterturn share/quarterturn/Scenes/Main.json share/quarterturn/Levels/level01.json \
            share/quarterturn/Meshes/RoadCurve.mesh share/quarterturn/Fonts/Comfortaa-Bold.ttf \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            share/man/man6/quarterturn.6.gz share/doc/quarterturn/copyright \
            share/doc/quarterturn/changelog.gz; do
  test -s "$prefix/$file" || fail "the install tree lacks $file"
done
for size in 16 22 24 32 48 64 128 192 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quarterturn.png"
  test -s "$icon" || fail "no ${size} px icon"
  # The PNG header's width and height: the picture is the size its folder says.
  test "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = \
       "0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ||
    fail "the ${size} px icon is another size"
done
grep -q "Comfortaa" "$prefix/share/doc/quarterturn/copyright" || fail "the copyright file lacks the font's licence"

# Nothing of the build machine is compiled in: neither the sources' nor the build's folder.
for path in "$source" "$(cd "$build" && pwd)"; do
  if grep -qF "$path" "$game"; then fail "the program holds the path $path"; fi
done

# The moved tree plays: the level checker proves the shipped campaign, and a script plays
# level 1 to its panel.
"$game" --check-levels >"$work/check.txt" || { cat "$work/check.txt"; fail "--check-levels failed"; }
bash "$here/play_level1.sh" "$game" "$work/data" || fail "level 1 did not reach its panel"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo's releases do not name version $version"
grep -q "^Icon=quarterturn$" "$prefix/share/applications/$app_id.desktop" || fail "the launcher names another icon"

# The manual page renders without a warning, and tells what --help tells.
man_text="$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/quarterturn.6.gz" 2>"$work/man.err")"
test ! -s "$work/man.err" || { cat "$work/man.err"; fail "the manual page renders with warnings"; }
for said in "quarterturn --check-levels" "--assets DIR" "share/quarterturn" "quarterturn $version"; do
  grep -qF -- "$said" <<<"$man_text" || fail "the manual page does not say '$said'"
done

# A missing asset folder, or one named by --assets, is one line naming where the
# program looked, and exit code 1.
refused() {  # refused WHAT_IT_NAMES ARGS...
  local names=$1
  shift
  set +e
  "$game" "$@" >/dev/null 2>"$work/err"
  local code=$?
  set -e
  test "$code" -eq 1 || fail "'$*' exited $code, not 1"
  test "$(wc -l <"$work/err")" -eq 1 || { cat "$work/err"; fail "'$*' said more than one line"; }
  grep -qF "'$names'" "$work/err" || { cat "$work/err"; fail "'$*' did not name $names"; }
}
refused "$work/nowhere" --headless --assets "$work/nowhere"
mkdir "$work/empty"
refused "$work/empty" --check-levels --assets "$work/empty"
rm -rf "$prefix/share/quarterturn"
refused "$prefix/share/quarterturn" --headless --data-dir "$work/data"
refused "$prefix/share/quarterturn" --check-levels
refused "$prefix/share/quarterturn"
# --assets names it back.
cp -r "$source/assets" "$work/assets"
cp -r "$build/generated_assets/." "$work/assets/"
bash "$here/play_level1.sh" "$game" "$work/data2" --assets "$work/assets" ||
  fail "--assets did not give the game its assets"
set +e
"$game" --headless --assets 2>/dev/null
test $? -eq 2 || fail "--assets without a folder must exit 2"
set -e
echo "install_test: the moved install tree plays"

#!/usr/bin/env bash
# spritegen writes the same bytes on every run, and every picture it is listed for.
#   repeatable_test.sh SPRITEGEN NAME...
set -euo pipefail
tool=$1
shift
first=$(mktemp -d)
second=$(mktemp -d)
trap 'rm -rf "$first" "$second"' EXIT
"$tool" "$first"
"$tool" "$second"
diff -r "$first" "$second"
for name in "$@"; do
  test -s "$first/UI/Sprites/$name.png" || { echo "missing $name.png"; exit 1; }
done
count=$(ls "$first/UI/Sprites" | wc -l)
test "$count" -eq "$#" || { echo "spritegen wrote $count pictures, the build lists $#"; exit 1; }

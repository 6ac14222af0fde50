#!/usr/bin/env bash
# Prints what the game's assets weigh in a download: the shipped assets/ and a
# build's generated assets, each kind's files put one after the other (as the
# web build packs them into one data file) and compressed with gzip -9.
#   bash scripts/asset_sizes.sh [BUILD_DIR [ASSETS_DIR]]
# (build/release and the repository's assets/ unless given)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
assets="$(cd "${2:-$root/assets}" && pwd)"
generated="$build/generated_assets"
if [ ! -d "$generated" ]; then
  echo "asset_sizes: no $generated (build first)" >&2
  exit 1
fi

# Files of both roots, one per line, sorted so that the total is the same every run.
all_files() { (cd "$assets" && find . -type f | sed "s|^\.|$assets|"; \
               cd "$generated" && find . -type f | sed "s|^\.|$generated|") | LC_ALL=C sort; }

gzipped() { # the files on standard input, concatenated and compressed
  local total
  total=$(xargs -r -d '\n' cat | gzip -9 -n | wc -c)
  echo "$total"
}

kind_of() {
  case "$1" in
    */UI/Screenshot/*) echo photographs ;;
    */Audios/*) echo sounds ;;
    *) echo other ;;
  esac
}

files="$(all_files)"
printf '%-12s %6s %10s %10s\n' kind files bytes gzip-9
for kind in photographs sounds other; do
  selected="$(while IFS= read -r f; do [ "$(kind_of "$f")" = "$kind" ] && echo "$f"; done <<<"$files" || true)"
  count=$(printf '%s' "$selected" | grep -c . || true)
  bytes=$(printf '%s' "$selected" | xargs -r -d '\n' cat | wc -c)
  printf '%-12s %6d %10d %10d\n' "$kind" "$count" "$bytes" "$(printf '%s' "$selected" | gzipped)"
done
printf '%-12s %6d %10d %10d\n' total "$(printf '%s\n' "$files" | grep -c .)" \
  "$(printf '%s\n' "$files" | xargs -d '\n' cat | wc -c)" "$(printf '%s\n' "$files" | gzipped)"

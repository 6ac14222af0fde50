#!/usr/bin/env bash
# Fails when a game layer's archive needs a game symbol (qt::...) that neither it nor
# the layers it depends on define: a call that reaches up the layers, found at link
# time even where no include shows it. Each line of the list names a layer, its
# archive, then the archives of the layers it may call.
set -euo pipefail
list="$1"
faults=0
while read -r layer archive reached || [[ -n "${layer:-}" ]]; do
  [[ -n "$layer" ]] || continue
  # Everything the layer and the layers below it define (strong, weak or common).
  defined=$(nm -C --defined-only $archive $reached 2>/dev/null |
            awk 'NF >= 3 { $1 = ""; $2 = ""; sub(/^  /, ""); print }' | sort -u)
  needed=$(nm -C -u "$archive" 2>/dev/null | awk '{ $1 = ""; sub(/^ /, ""); print }' |
           grep -E '^(qt::|vtable for qt::|typeinfo for qt::|VTT for qt::)' | sort -u || true)
  missing=$(comm -23 <(printf '%s\n' "$needed") <(printf '%s\n' "$defined") | sed '/^$/d')
  if [[ -n "$missing" ]]; then
    echo "layer $layer needs symbols from above it:"
    sed 's/^/  /' <<< "$missing"
    faults=1
  fi
done < "$list"
exit $faults

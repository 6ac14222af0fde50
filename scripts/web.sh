#!/usr/bin/env bash
# Builds the web preset and serves its page: the game in a browser, on this machine at
# http://localhost:PORT/ and on a phone on the same network at the address printed.
#
#   bash scripts/web.sh [PORT]      (8080 unless given; Ctrl+C stops the server)
set -euo pipefail
cd "$(dirname "$0")/.."

port="${1:-8080}"
bash scripts/setup.sh
cmake --preset web
# The page alone: the web build's tests are not needed to play.
cmake --build --preset web --target web_page

page=build/web/page
if [ ! -f "$page/index.html" ]; then
  echo "web.sh: the web build made no page in $page" >&2
  exit 1
fi
echo
echo "Quarter Turn is served from $page:"
echo "  on this machine:   http://localhost:$port/"
for address in $(hostname -I 2>/dev/null); do
  case "$address" in
    127.*|::1|*:*) ;;
    *) echo "  on the network:    http://$address:$port/" ;;
  esac
done
echo "A phone on plain http plays the game, but keeps it for offline play only over https"
echo "or from localhost (browsers allow service workers only there)."
echo
exec python3 scripts/serve_web.py "$page" --port "$port"

# Sourced by the window tests, with `test_name` set: a work folder, an Xvfb display of
# 720 x 1280 of its own (DISPLAY is set), and a clean-up on exit that ends the game
# (`game_pid`, when the test sets it), the display and the folder. Without the tools it
# exits 77, which CTest counts as skipped.
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "$test_name: $tool is missing (bash scripts/setup.sh installs it)"
    exit 77
  fi
done

# Xvfb picks a free display and writes its number to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "$test_name: Xvfb did not start"; exit 1; }
export DISPLAY=":$display"

# The suite's windows on a screen: on an Xvfb server of its own, the status
# window of the connected device shows as a window of the display. The whole
# screen is written as SCREEN.PNG; a click on the window's close button
# through xdotool closes it, and the screen is written again
# (SCREEN_AFTER.PNG).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out" "$out/screen-step"
for tool in Xvfb xdotool xwd convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed: the screen is not shown"
    exit 0
  fi
done
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
server=$!
read -r -t 20 number <&3
export DISPLAY=":$number"
stop() {
  "$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null 2>&1 || true
  kill "$server" 2>/dev/null || true
}
trap stop EXIT
# The status demo holds the device ready for 15 s after its first picture.
"$root_dir/build/release/devgate/tools/devgate_demo_status" "$out/screen-step" 15000 >/dev/null &
demo=$!
window=$(timeout 60 xdotool search --sync --name "QX Lumaro" | head -1 || true)
if [[ -z "$window" ]]; then
  echo "no status window showed on the screen"
  wait "$demo" || true
  exit 0
fi
sleep 1
xwd -root -silent | convert xwd:- "$out/SCREEN.PNG"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "status window on the screen at $X,$Y, $WIDTH x $HEIGHT: $out/SCREEN.PNG"
# The caption's close button, as a person clicks it.
xdotool mousemove --window "$window" $((WIDTH - 12)) 10 click 1
sleep 1
xwd -root -silent | convert xwd:- "$out/SCREEN_AFTER.PNG"
echo "after a click on its close button: $out/SCREEN_AFTER.PNG"
wait "$demo" || echo "the status demonstration ended with an error"
rm -rf "$out/screen-step"

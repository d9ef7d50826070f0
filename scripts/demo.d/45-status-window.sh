# The status window of the connected device: a program in the device manager
# program's part starts the device library, whose device window brings the
# simulated device on line and makes the status window; the window, ready and
# then showing a paper jam the device reports, is written as PNG files.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
"$root_dir/build/release/devgate/tools/devgate_demo_status" "$out"
echo "status window: $out/STATUS_READY.PNG and STATUS_JAM.PNG"
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop

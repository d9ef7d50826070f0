# The toolbox's back end: the model-37 printer's status server watches the
# device; the cyan level the device sets to 2 eighths reaches the status
# record through a trap, and the next ink poll asks the page to raise the
# low-ink warning through the status monitor.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
"$root_dir/build/release/printing/toolbox/carepanel/tools/carepanel_demo_status" || exit 1
echo "left: $LUMARO_ROOT/c/DEMO/TOOLBOX_STATUS.TXT"
# The device keeps its state: cyan full again for the next run.
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" control put 1.4.1.2.13 8 >/dev/null
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop

# The model-37 printer's binder: the printer installed on LPT1 beside the
# device of step 40 reads its ink levels, pens and engine state from the
# simulated device through the device interface library; a level the device
# changes reaches a status window as a trap.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
"$root_dir/build/release/printing/printcore/tools/printcore_demo_ink_levels" || exit 1
echo "left: $LUMARO_ROOT/c/DEMO/INKLEVELS.TXT"
# The device keeps its state: cyan full again for the next run.
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" control put 1.4.1.2.13 8 >/dev/null
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop

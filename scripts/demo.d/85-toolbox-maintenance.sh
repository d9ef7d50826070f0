# The toolbox's maintenance on the model-37 printer: the test page (start
# mode 1), the cleaning with the device's three levels (51) and the cable
# test through the loopback channel (52), every dialog answered as a person
# would.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
"$lumdev" control service 500 >/dev/null
"$root_dir/build/release/printing/toolbox/carepanel/tools/carepanel_demo_maintenance" || exit 1
echo "left: $LUMARO_ROOT/c/DEMO/TESTPAGE.PNG, CLEAN_164.PNG to CLEAN_167.PNG, CABLE_180.PNG, CABLE_181.PNG"
"$lumdev" control service 2000 >/dev/null
"$lumdev" stop

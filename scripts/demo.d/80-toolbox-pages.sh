# The toolbox's window: the model-37 printer's status page, its supply page
# after the first ink poll (the device's pens set to 8, 6, 2 and 4 eighths:
# gauges at 100, 75, 25 and 50 percent), the About box of the system menu and
# the wait window with its animation.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
"$lumdev" control set 1.4.1.2.14 8 >/dev/null
"$lumdev" control set 1.4.1.2.13 6 >/dev/null
"$lumdev" control set 1.4.1.2.15 2 >/dev/null
"$lumdev" control set 1.4.1.2.5 4 >/dev/null
"$root_dir/build/release/printing/toolbox/carepanel/tools/carepanel_demo_pages" || exit 1
echo "left: $LUMARO_ROOT/c/DEMO/STATUS_PAGE.PNG, SUPPLY_PAGE.PNG, TOOLBOX_ABOUT.PNG, TOOLBOX_WAIT.PNG"
# The device keeps its state: every pen full again for the next run.
for pen in 14 13 15 5; do "$lumdev" control put 1.4.1.2.$pen 8 >/dev/null; done
"$lumdev" stop

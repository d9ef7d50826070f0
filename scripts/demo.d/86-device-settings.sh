# The device settings sheet against the simulated device: the demonstration
# tool writes its pages as PNG (DEVICE-SOFTWARE, -MAINTENANCE, -VOLUME),
# presses Clean (the toolbox's command line goes to DEVICE-LAUNCHES.TXT),
# runs the communication test (its box as COMMTEST.PNG) and opens the
# cartridge alignment dialog (ALIGNMENT.PNG), which it cancels; then the
# scan-to-e-mail sheet (SCANMAIL-SETTINGS, -SOFTWARE), black and white, OK;
# then the service program's demonstration types its codes.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/props/propdeck/propdeck_demo_sheets"
[[ -x "$tool" ]] || tool="$root_dir/build/test/props/propdeck/propdeck_demo_sheets"
"$tool" device "$out"
echo "pages: $out/DEVICE-*.PNG, $out/COMMTEST.PNG, $out/ALIGNMENT.PNG, $out/SCANMAIL-*.PNG; toolbox: $out/DEVICE-LAUNCHES.TXT"
cat "$out/DEVICE-LAUNCHES.TXT"
# The service program: the limited code, then a full one and its pages
# (SERVICE-PASSWORD, -GENERAL, -PARAMETERS with parameter 2 fetched, -RESETS,
# -TESTS, and the vertical and top-of-form dialog as SERVICE-ALIGN133).
service="$root_dir/build/release/apps/maintpanel/maintpanel_demo"
[[ -x "$service" ]] || service="$root_dir/build/test/apps/maintpanel/maintpanel_demo"
"$service" "$out"
echo "service program: $out/SERVICE-*.PNG"
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null

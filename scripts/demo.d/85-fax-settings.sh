# The fax settings sheets against the simulated device: the demonstration
# tool (build/*/props/propdeck/propdeck_demo_sheets) gives the device chosen
# values, opens the send-fax sheet and the receive-fax sheet, writes each
# page as PNG, chooses "Fine Color", types 4 rings and unticks forwarding as
# a person would, and presses OK; what the sheets wrote to the device and the
# device INI's [Fax Forwarding] are listed in FAXSETTINGS-WRITES.TXT.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
# A device connection of its own: earlier steps stop and restart the device.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/props/propdeck/propdeck_demo_sheets"
[[ -x "$tool" ]] || tool="$root_dir/build/test/props/propdeck/propdeck_demo_sheets"
"$tool" fax "$out"
echo "pages: $out/FAXSEND-*.PNG and $out/FAXRECV-*.PNG; writes: $out/FAXSETTINGS-WRITES.TXT"
cat "$out/FAXSETTINGS-WRITES.TXT"
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null

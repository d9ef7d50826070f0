# The entry points other programs call in the property-sheet library: the
# demonstration tool (build/*/props/propdeck/propdeck_demo_entry) loads
# propdeck.dll from the program directory, as the status window does, with a
# window of its own standing for the main program's hidden window; it
# pictures the three pop-up menus (the settings menu with "Fax Setup" open),
# then chooses "Fax Log" from the settings menu (the launch and the reply
# (reply, 1, 1) printed) and "About" from the help menu (the main program's
# window asked with message 3030).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/props/propdeck/propdeck_demo_entry"
[[ -x "$tool" ]] || tool="$root_dir/build/test/props/propdeck/propdeck_demo_entry"
"$tool" "$out"
echo "menus: $out/PROP_MENU_SETTINGS.PNG, $out/PROP_MENU_MOREFAX.PNG, $out/PROP_MENU_HELP.PNG"
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null

# The entry points other programs call in the property-sheet library: the
# demonstration tool (build/*/props/propdeck/propdeck_demo_entry) loads
# propdeck.dll from the program directory, as the status window does, with a
# window of its own standing for the main program's hidden window; it
# pictures the three pop-up menus (the settings menu with "Fax Setup" open),
# then chooses "Fax Log" from the settings menu (the launch and the reply
# (reply, 1, 1) printed) and "About" from the help menu (the main program's
# window asked with message 3030). Then the file pickers: the scan picker
# twice, the folder it starts in and the "OpenScanDirectory" line it keeps
# printed (its viewer the recording program), and NOTE.TXT printed through
# the print picker (PROP_PRINT_PICKER.PNG), which makes the device's printer
# the default (WIN.INI's "device" line printed) before the shell prints it;
# last the send-fax settings sheet as another program opens it, pictured and
# cancelled (PROP_SEND_SETTINGS.PNG).
# The fax log program that "Fax Log" starts is ended afterwards; the tool's
# output goes through a file, so the program cannot hold the step's pipe.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null || exit 1
out="$LUMARO_ROOT/c/DEMO"
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
mkdir -p "$out"
tool="$root_dir/build/release/props/propdeck/propdeck_demo_entry"
[[ -x "$tool" ]] || tool="$root_dir/build/test/props/propdeck/propdeck_demo_entry"
ln -sfn "$(grep '^lumrec.exe|' "$root_dir/build/test/program_manifest.txt" | cut -d'|' -f2)" "$progdir/lumrec.exe"
crudini --set "$progdir/prodinfo.ini" Winexec faxjournal 'C:\Program Files\Lumaro\faxjournal.exe'
crudini --set "$progdir/prodinfo.ini" Winexec docscope 'C:\Program Files\Lumaro\lumrec.exe'
printf 'A note printed through the print picker.\r\n' > "$out/NOTE.TXT"
"$tool" "$out" > "$out/PROP_ENTRY.TXT" 2>&1 || { cat "$out/PROP_ENTRY.TXT"; exit 1; }
cat "$out/PROP_ENTRY.TXT"
# The fax log programs of this root that "Fax Log" started.
for p in $(pgrep -x faxjournal.exe || true); do
  tr '\0' '\n' 2>/dev/null < "/proc/$p/environ" | grep -qx "LUMARO_ROOT=$LUMARO_ROOT" && kill "$p" 2>/dev/null || true
done
echo "menus: $out/PROP_MENU_SETTINGS.PNG, $out/PROP_MENU_MOREFAX.PNG, $out/PROP_MENU_HELP.PNG; print picker: $out/PROP_PRINT_PICKER.PNG; send settings: $out/PROP_SEND_SETTINGS.PNG"
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null

# A TWAIN application scans through the suite's data source: the source is
# put where the source manager looks (a link to the scanning library until
# the redirector arrives); twainscan lists the sources, answers every
# capability's queries (TWAIN_CAPS.TXT), and enables the source without
# dialog and with its modeless and its modal dialog, each dialog written as
# a picture as the enable shows it and then cancelled; the source manager's
# log, where the states and the requests can be read, is copied to
# TWAIN_DSM.LOG.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
twainscan="$progdir/twainscan.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out" "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro"
ln -sfn "$progdir/scanport.dll" "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/scanport.ds"
# The library finds the product INI beside itself or through the
# indirection file of its folder.
printf '[Indirection]\r\nDirectory=C:\\Program Files\\Lumaro\r\n' > "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/sca000.ind"
rm -f "$LUMARO_ROOT/twain/dsm.log"
# The device on line, as the device manager program keeps it.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
# The product's name (the source's identity) is a global string, read with
# the section of the installed language.
crudini --set "$progdir/prodinfo.ini" "Global Strings: ENU" LanguageName English
"$twainscan" --list --caps > "$out/TWAIN_CAPS.TXT"
head -n 1 "$out/TWAIN_CAPS.TXT"
# Without dialog the source becomes transfer-ready at the next turn of the
# application's loop (state 6), which this application may leave.
crudini --set "$progdir/prodinfo.ini" "TWAIN.twainscan" AllowDisable TRUE
"$twainscan" --ui none
crudini --set "$progdir/prodinfo.ini" "TWAIN.twainscan" AllowDisable FALSE
"$twainscan" --ui modeless --dialog-png "$out/TWAIN_MODELESS.PNG"
# The source shows its modal dialog to the applications its settings name.
crudini --set "$progdir/prodinfo.ini" "TWAIN.twainscan" ModalUI TRUE
"$twainscan" --ui modal --dialog-png "$out/TWAIN_MODAL.PNG"
crudini --set "$progdir/prodinfo.ini" "TWAIN.twainscan" ModalUI FALSE
cp "$LUMARO_ROOT/twain/dsm.log" "$out/TWAIN_DSM.LOG"
echo "TWAIN: $out/TWAIN_CAPS.TXT, TWAIN_MODELESS.PNG, TWAIN_MODAL.PNG and TWAIN_DSM.LOG"

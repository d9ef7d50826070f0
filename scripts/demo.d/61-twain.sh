# A TWAIN application scans through the suite's data source: the
# redirector twainshim.ds is put where the source manager looks, and the
# product INI's "TWAIN Identity" names the real source, the scanning
# library's DS_Entry (the identity itself the redirector repairs from it at
# the first listing and saves; its trace goes to TWAINSHIM.LOG); twainscan
# lists the sources, answers every
# capability's queries (TWAIN_CAPS.TXT), and enables the source without
# dialog and with its modeless and its modal dialog, each dialog written as
# a picture as the enable shows it and then cancelled; the source manager's
# log, where the states and the requests can be read, is copied to
# TWAIN_DSM.LOG. Then twainscan scans pages from the simulated device
# without dialog: a colour photo page by memory transfer (TWAIN_MEMORY.PNG)
# and natively (TWAIN_NATIVE.BMP), a text page bi-level at 300 dpi
# (TWAIN_TEXT.PNG), and a run of two pages from the feeder
# (TWAIN_FEED-1.PNG, TWAIN_FEED-2.PNG).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
twainscan="$progdir/twainscan.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out" "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro"
rm -f "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/scanport.ds" "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/sca000.ind"
ln -sfn "$progdir/twainshim.ds" "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/twainshim.ds"
# The redirector finds the product INI and the real source's bare name
# through the indirection file of its folder.
printf '[Indirection]\r\nDirectory=C:\\Program Files\\Lumaro\r\n' > "$LUMARO_ROOT/c/WINDOWS/TWAIN_32/Lumaro/twa000.ind"
rm -f "$LUMARO_ROOT/twain/dsm.log"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
managers_before=$(managers)
# The device on line, as the device manager program keeps it.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
# The real source the redirector loads, in the product INI the connection
# has written.
crudini --set "$progdir/prodinfo.ini" "TWAIN Identity" DataSource scanport.dll
crudini --set "$progdir/prodinfo.ini" "TWAIN Identity" DSEntryPoint DS_Entry
crudini --set "$progdir/prodinfo.ini" "TWAIN Identity" LogFileName 'C:\DEMO\TWAINSHIM.LOG'
rm -f "$out/TWAINSHIM.LOG"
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
# The pages the device plays: a colour photo and two text pages.
convert -size 1275x1650 xc:'rgb(248,246,240)' -fill 'rgb(60,120,190)' -draw "rectangle 120,160 1155,900" \
  -fill 'rgb(230,160,40)' -draw "circle 640,530 640,330" -fill 'rgb(30,30,30)' -pointsize 64 \
  -draw "text 150,1100 'A TWAIN photo page'" "$out/TWAIN_PHOTO.ppm"
cjpeg -quality 90 "$out/TWAIN_PHOTO.ppm" > "$out/TWAIN_PHOTO.JPG"
for n in 1 2 3; do
  convert -size 2400x1600 xc:white -fill black -pointsize 72 -draw "text 200,300 'TWAIN text page $n'" \
    -draw "rectangle 200,500 2200,520" -monochrome "pbm:$out/TWAIN_PAGE$n.PBM"
done
# Each page goes through the feeder, whose paper the device reports.
"$lumdev" control scan feeder on >/dev/null
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan page "$out/TWAIN_PHOTO.JPG" >/dev/null
"$twainscan" --pixel rgb --dpi 150 --mech memory --out "$out/TWAIN_MEMORY.PNG"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan page "$out/TWAIN_PHOTO.JPG" >/dev/null
"$twainscan" --pixel rgb --dpi 150 --mech native --out "$out/TWAIN_NATIVE.BMP"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan page "$out/TWAIN_PAGE1.PBM" >/dev/null
"$twainscan" --pixel bw --dpi 300 --mech memory --out "$out/TWAIN_TEXT.PNG"
# Two pages of the three in the feeder: the run ends after the second.
"$lumdev" control scan clear >/dev/null
for n in 1 2 3; do "$lumdev" control scan page "$out/TWAIN_PAGE$n.PBM" >/dev/null; done
"$twainscan" --pixel bw --dpi 300 --mech memory --count 2 --out "$out/TWAIN_FEED.PNG"
"$lumdev" control scan feeder off >/dev/null
"$lumdev" control scan clear >/dev/null
identify "$out/TWAIN_NATIVE.BMP"
# The step leaves the device as it found it: a device manager program its
# connection started is ended, since a copy scan after it would meet two.
for p in $(managers); do
  grep -qx "$p" <<< "$managers_before" || kill "$p"
done
cp "$LUMARO_ROOT/twain/dsm.log" "$out/TWAIN_DSM.LOG"
# With an incomplete identity and no real source the redirector asks the
# user: its locate dialog and, from its Settings button, the settings
# dialog are written as pictures and cancelled; the INI is put back after.
cp "$progdir/prodinfo.ini" "$out/prodinfo.ini.kept"
crudini --set "$progdir/prodinfo.ini" "TWAIN Identity" DataSource missing.dll
crudini --del "$progdir/prodinfo.ini" "TWAIN Identity" ProductName
"$root_dir/build/release/scan/twainshim/twainshim_demo" "$out/TWAINSHIM_LOCATE.PNG" "$out/TWAINSHIM_SETTINGS.PNG"
mv "$out/prodinfo.ini.kept" "$progdir/prodinfo.ini"
echo "TWAIN redirector: $out/TWAINSHIM_LOCATE.PNG, TWAINSHIM_SETTINGS.PNG and TWAINSHIM.LOG"
echo "TWAIN: $out/TWAIN_CAPS.TXT, TWAIN_MODELESS.PNG, TWAIN_MODAL.PNG and TWAIN_DSM.LOG"
echo "TWAIN pages: $out/TWAIN_MEMORY.PNG, TWAIN_NATIVE.BMP, TWAIN_TEXT.PNG, TWAIN_FEED-1.PNG and TWAIN_FEED-2.PNG"

# The device manager's fax print queue: ImageMagick draws a received fax of
# two one-bit PCX pages (netpbm codes them), a program of the suite
# (build/test/apps/devwatch/tests/faxprint_request) sends it as command 5,
# and the device INI's queue sections as they stand then are
# FAXPRINT_QUEUE.TXT (crudini). The manager's next tick prints the job on
# the device's colour print channel: its pages are FAXPRINT1.PNG and
# FAXPRINT2.PNG. The manager's log window is DEVWATCH_LOG.PNG, and its File,
# Print on the PDF printer DEVWATCH_LOG.PDF, its first page DEVWATCH_LOG_PAGE1.PNG
# (pdftoppm).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
ini="$progdir/prodinfo.ini"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
# The device installation again (the fax steps' hosts install a product INI
# of their own); the manager of an earlier step ends first.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
end_managers
set_ini() { crudini --ini-options=nospace --set "$ini" "$1" "$2" "$3"; }
set_ini "Module File Names" HiddenExe 'devwatch.exe,,C:\Program Files\Lumaro'
set_ini "Module File Names" ImageProc 'qxip32.dll,,C:\Program Files\Lumaro'
set_ini "Module File Names" ColorPCL 'qxcpcl32.dll,,C:\Program Files\Lumaro'
set_ini "Product Baselines" Margin2 '600 600 600 600 20400 26400 300'
rm -f "$out"/FAXPRINT[12].PNG "$out/FAXPRINT_QUEUE.TXT" "$out"/DEVWATCH_LOG*
rm -rf "$out/FAXPRINTQ" "$LUMARO_ROOT/device/color"
mkdir -p "$out/FAXPRINTQ/R0000001"
for n in 1 2; do
  convert -size 1728x1100 xc:white -fill black -font Liberation-Sans -pointsize 72 \
    -draw "text 160,300 'Queued fax, page $n of 2'" -draw "rectangle 160,360 $((560 + 500 * n)),380" \
    -monochrome pbm:- | ppmtopcx > "$out/FAXPRINTQ/R0000001/CL4PG00$n.pcx" 2>/dev/null
done
"$root_dir/build/test/apps/devwatch/tests/faxprint_request" 'C:\DEMO\FAXPRINTQ\R0000001' 'C:\DEMO'
echo "FAXPRINT_QUEUE.TXT:"
sed 's/^/  /' "$out/FAXPRINT_QUEUE.TXT"
for n in 1 2; do
  # The device writes a page once it has printed it.
  for _ in $(seq 1 120); do [[ -f "$LUMARO_ROOT/device/color/page_00$n.ppm" ]] && break; sleep 0.5; done
  convert "$LUMARO_ROOT/device/color/page_00$n.ppm" "$out/FAXPRINT$n.PNG"
  echo "printed page $n: $out/FAXPRINT$n.PNG"
done
pdftoppm -r 100 -png -singlefile "$out/DEVWATCH_LOG.PDF" "$out/DEVWATCH_LOG_PAGE1"
mv "$out/DEVWATCH_LOG_PAGE1.png" "$out/DEVWATCH_LOG_PAGE1.PNG"
echo "DEVWATCH_LOG.PDF ($(pdfinfo "$out/DEVWATCH_LOG.PDF" | sed -n 's/^Pages: *//p') pages), its first page in DEVWATCH_LOG_PAGE1.PNG"
end_managers
"$lumdev" stop >/dev/null

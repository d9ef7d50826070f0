# The main program: homebase.exe runs once behind its hidden window; its
# device client starts the device manager program, which brings the
# simulated device on line. A requester (build/test/apps/homebase/tests/
# homebase_requester) probes it with 3027. Copy is pressed in the device's
# status window with the feeder empty, through the operator of another
# process's windows (homebase_demo_tool): the copy dialog comes
# (HOMEBASE_COPY_DIALOG.PNG), OK, then box 202 asks for the document
# (HOMEBASE_BOX202.PNG). Two ImageMagick pages go into the feeder, OK is
# pressed, the device scans them up to the PC and prints them back; the first
# printed page is HOMEBASE_COPY.PNG. The about box is HOMEBASE_ABOUT.PNG.
# "homebase -x" ends the suite, and no homebase window is left.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
tools="$root_dir/build/test/apps/homebase/tests"
out="$LUMARO_ROOT/c/DEMO"
ini="$progdir/prodinfo.ini"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
source "$root_dir/scripts/demo.d/lib/pc_copy.bash"
# The device installation again: the fax steps' hosts install a product INI
# of their own, without the device's identity that the manager looks for.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
end_managers
mkdir -p "$out/PHONEBOOK"
rm -f "$out"/HOMEBASE_*.PNG
# 1. The suite's programs and modules by key, beside what earlier steps wrote.
set_ini() { crudini --ini-options=nospace --set "$ini" "$1" "$2" "$3"; }
set_ini Winexec faxprimer 'C:\Program Files\Lumaro\faxprimer.exe'
set_ini Winexec docscope 'C:\Program Files\Lumaro\docscope.exe'
set_ini Winexec devwatch 'C:\Program Files\Lumaro\devwatch.exe'
set_ini "Module File Names" HiddenExe 'devwatch.exe,,C:\Program Files\Lumaro'
set_ini "Module File Names" AutoCrop 'pagetrim.dll,,C:\Program Files\Lumaro'
pc_copy_settings "$ini"
set_ini "Database Files" AddressBook 'C:\DEMO\PHONEBOOK\phone.db'
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan feeder on >/dev/null
# 2. homebase starts; its client starts the device manager program.
"$progdir/homebase.exe" &
homebase=$!
# A step that fails on the way still ends the suite it started.
trap '"$progdir/homebase.exe" -x >/dev/null 2>&1 || true' EXIT
for _ in $(seq 1 120); do
  "$tools/homebase_demo_tool" probe >/dev/null 2>&1 && break
  sleep 0.5
done
# 3. A requester probes it.
rm -f "$LUMARO_ROOT/c/HBTEST/probe.log"
"$tools/homebase_requester" probe 3027 --send --close-at-once
echo "requester: $(grep returned "$LUMARO_ROOT/c/HBTEST/probe.log")"
# 4. Copy in the status window, with the feeder empty: the dialog, OK, box 202.
transcript="$LUMARO_ROOT/device/transcript.log"
seen=$(wc -l < "$transcript" 2>/dev/null || echo 0)
"$tools/homebase_demo_tool" copy-dialog "$out"
# 5. Two pages into the feeder, and OK: the copy prints.
for n in 1 2; do
  convert -size 1275x600 xc:'rgb(245,245,245)' -fill 'rgb(40,40,40)' -pointsize 72 \
    -draw "text 120,260 'PC copy page $n'" -draw "rectangle 120,360 1150,380" "$out/HOMEBASE_PAGE$n.pgm"
  cjpeg -grayscale -quality 85 "$out/HOMEBASE_PAGE$n.pgm" > "$out/HOMEBASE_PAGE$n.JPG"
  "$lumdev" control scan page "$out/HOMEBASE_PAGE$n.JPG" >/dev/null
done
"$tools/homebase_demo_tool" box-ok
printed_copy_page "$seen" "$out/HOMEBASE_COPY.PNG"
echo "printed copy page: $out/HOMEBASE_COPY.PNG"
# 6. The about box.
"$tools/homebase_demo_tool" about "$out"
# 7. The suite ends.
"$progdir/homebase.exe" -x
wait "$homebase" || true
if "$tools/homebase_demo_tool" probe >/dev/null 2>&1; then
  echo "a homebase window is left" >&2
  exit 1
fi
echo "homebase ended; no homebase window is left"
trap - EXIT
end_managers
"$lumdev" stop >/dev/null

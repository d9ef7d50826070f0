# The scan hand-off: with homebase running, Scan is pressed in the device's
# status window through the operator of another process's windows
# (homebase_demo_tool). homebase shows the scanning library's scan dialog
# (HOMEBASE_SCAN_DIALOG.PNG) and has the device manager program start the
# viewer (docscope -s -h <homebase> -m 3033); Scan is pressed in the dialog,
# and once the viewer reports its window homebase hands it the dialog's
# settings in one WM_COPYDATA. SCAN_HANDOFF.TXT holds those 40 bytes as
# homebase's trace wrote them, read by Python's struct ('<10i'). The viewer
# scans an ImageMagick page from the simulated device with them; its scan
# window is pictured once the device has sent the page (HOMEBASE_SCAN_VIEWER.PNG).
# "homebase -x" ends the suite again.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
tools="$root_dir/build/test/apps/homebase/tests"
out="$LUMARO_ROOT/c/DEMO"
ini="$progdir/prodinfo.ini"
debug_log="$LUMARO_ROOT/kernel/debug.log"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
# The device and the suite again: the main program's step ends both.
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
end_managers
mkdir -p "$out"
rm -f "$out"/HOMEBASE_SCAN_*.PNG "$out/SCAN_HANDOFF.TXT"
# The suite's programs and modules by key, as the main program's step sets them.
set_ini() { crudini --ini-options=nospace --set "$ini" "$1" "$2" "$3"; }
set_ini Winexec docscope 'C:\Program Files\Lumaro\docscope.exe'
set_ini Winexec devwatch 'C:\Program Files\Lumaro\devwatch.exe'
set_ini "Module File Names" HiddenExe 'devwatch.exe,,C:\Program Files\Lumaro'
set_ini "Module File Names" AutoCrop 'pagetrim.dll,,C:\Program Files\Lumaro'
set_ini "Module File Names" ImageProc 'qxip32.dll,,C:\Program Files\Lumaro'
set_ini "Product Baselines" Margin2 '0, 0, 240, 0'
# 1. A page in the device's scanner, for the viewer's scan.
convert -size 1275x900 xc:white -fill 'rgb(30,90,160)' -draw "rectangle 100,100 1175,400" \
  -fill black -pointsize 64 -draw "text 140,560 'Scanned through homebase'" "$out/HOMEBASE_SCAN_PAGE.ppm"
cjpeg -quality 85 "$out/HOMEBASE_SCAN_PAGE.ppm" > "$out/HOMEBASE_SCAN_PAGE.JPG"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan feeder on >/dev/null
"$lumdev" control scan page "$out/HOMEBASE_SCAN_PAGE.JPG" >/dev/null
# 2. homebase.
"$progdir/homebase.exe" &
homebase=$!
trap '"$progdir/homebase.exe" -x >/dev/null 2>&1 || true' EXIT
for _ in $(seq 1 120); do
  "$tools/homebase_demo_tool" probe >/dev/null 2>&1 && break
  sleep 0.5
done
seen=$(grep -c "homebase: handed over" "$debug_log" 2>/dev/null || true)
# 3. Scan in the status window: the dialog, pictured, and its Scan pressed.
"$tools/homebase_demo_tool" scan-dialog "$out"
# 4. The hand-over, as homebase's trace has it.
line=""
for _ in $(seq 1 240); do
  line=$(grep "homebase: handed over" "$debug_log" 2>/dev/null | tail -n +"$((seen + 1))" | head -n 1 || true)
  [[ -n "$line" ]] && break
  sleep 0.5
done
[[ -n "$line" ]] || { echo "homebase handed nothing over" >&2; exit 1; }
python3 - "$line" > "$out/SCAN_HANDOFF.TXT" <<'PY'
import struct, sys
words = sys.argv[1].split()
kind, data = int(words[3]), bytes.fromhex(words[4]) if len(words) > 4 else b""
print(f"WM_COPYDATA dwData {kind}, {len(data)} bytes")
names = ["x resolution", "y resolution", "bits per pixel", "image class", "compression",
         "brightness", "scale", "OCR", "crop", "reserved"]
for name, value in zip(names, struct.unpack("<10i", data)):
    print(f"  {name:15} {value}")
PY
cat "$out/SCAN_HANDOFF.TXT"
# 5. The viewer's window once the device has scanned the page for it.
transcript="$LUMARO_ROOT/device/transcript.log"
"$tools/homebase_demo_tool" viewer "$out" HOMEBASE_SCAN_WAIT.PNG >/dev/null
for _ in $(seq 1 120); do
  grep -q "job page 1 " "$transcript" 2>/dev/null && break
  sleep 0.5
done
sleep 3
"$tools/homebase_demo_tool" viewer "$out" HOMEBASE_SCAN_VIEWER.PNG
rm -f "$out/HOMEBASE_SCAN_WAIT.PNG"
# 6. The viewer this step started ends (it holds the suite's shutdown
# object), then the suite.
end_viewers() {
  local p
  for p in $(pgrep -x docscope.exe || true); do
    if tr '\0' '\n' 2>/dev/null < "/proc/$p/environ" | grep -qx "LUMARO_ROOT=$LUMARO_ROOT"; then
      kill "$p" 2>/dev/null || true
    fi
  done
  return 0
}
end_viewers
"$progdir/homebase.exe" -x
wait "$homebase" || true
trap - EXIT
end_managers
"$lumdev" stop >/dev/null
echo "homebase ended"

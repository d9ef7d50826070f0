# The auto-prompt window of the main program: homebase runs with the
# shipped skins merged into the product INI. A page put into the feeder
# brings the prompt up, centred and floating in its polygon
# (AUTOPROMPT_FLOAT.PNG); the mouse over Copy highlights it and shows its
# tooltip (AUTOPROMPT_HOT.PNG); dragged by its body to the left edge it docks
# as an application bar, the V state, beside the work area it leaves the
# other programs (AUTOPROMPT_DOCKED.PNG); the device INI's [ADFDetect] keys
# are AUTOPROMPT_STATE.TXT. A click on the docked bar's Copy runs the PC
# copy: its dialog (AUTOPROMPT_COPY_DIALOG.PNG), Start Copy, and the device
# prints the page it scanned (AUTOPROMPT_COPY.PNG). In high contrast, with a
# page in the feeder again, the prompt is made again from
# "AutoPromptHighContrast" and comes by itself (AUTOPROMPT_HC.PNG). With the
# page taken out, the status window's "Start Manager" runs menudock, which
# brings the prompt up on demand (AUTOPROMPT_MANAGER.PNG). The person is autoprompt_demo_tool
# (build/test/apps/homebase/tests).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
tool="$root_dir/build/test/apps/homebase/tests/autoprompt_demo_tool"
probe="$root_dir/build/test/apps/homebase/tests/homebase_demo_tool"
out="$LUMARO_ROOT/c/DEMO"
ini="$progdir/prodinfo.ini"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
source "$root_dir/scripts/demo.d/lib/pc_copy.bash"
"$root_dir/build/release/devgate/tools/devgate_demo_connect" >/dev/null
end_managers
mkdir -p "$out/PHONEBOOK"
rm -f "$out"/AUTOPROMPT_*
set_ini() { crudini --ini-options=nospace --set "$ini" "$1" "$2" "$3"; }
set_ini Winexec homebase 'C:\Program Files\Lumaro\homebase.exe'
set_ini Winexec menudock 'C:\Program Files\Lumaro\menudock.exe'
set_ini Winexec devwatch 'C:\Program Files\Lumaro\devwatch.exe'
set_ini "Module File Names" HiddenExe 'devwatch.exe,,C:\Program Files\Lumaro'
set_ini "Module File Names" PropertyPages 'propdeck.dll,,C:\Program Files\Lumaro'
set_ini "Database Files" AddressBook 'C:\DEMO\PHONEBOOK\phone.db'
pc_copy_settings "$ini"
# 1. The shipped skins, as the installation merges them.
crudini --ini-options=nospace --merge "$ini" < "$root_dir/apps/homebase/autoprompt/autoprompt_skin.ini"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan feeder on >/dev/null
"$progdir/homebase.exe" &
homebase=$!
trap '"$progdir/homebase.exe" -x >/dev/null 2>&1 || true' EXIT
for _ in $(seq 1 120); do
  "$probe" probe >/dev/null 2>&1 && break
  sleep 0.5
done
devini=$("$tool" device-ini)
crudini --del "$devini" ADFDetect 2>/dev/null || true
# 2. A page into the feeder: the prompt comes, centred and floating.
convert -size 1275x600 xc:'rgb(245,245,245)' -fill 'rgb(40,40,40)' -pointsize 72 \
  -draw "text 120,260 'Auto-prompt page'" "$out/AUTOPROMPT_PAGE.pgm"
cjpeg -grayscale -quality 85 "$out/AUTOPROMPT_PAGE.pgm" > "$out/AUTOPROMPT_PAGE.JPG"
rm -f "$out/AUTOPROMPT_PAGE.pgm"
"$lumdev" control scan page "$out/AUTOPROMPT_PAGE.JPG" >/dev/null
"$tool" shown "$out" AUTOPROMPT_FLOAT.PNG
# 3. The mouse over Copy: highlighted, with its tooltip drawn where it shows.
read -r _ px py _ tx ty < <("$tool" hover "$out" | tail -n 1 | tr ',' ' ')
convert -size 420x200 xc:'rgb(90,110,140)' "$out/AUTOPROMPT_HOT_BODY.PNG" -geometry +10+10 -composite \
  "$out/AUTOPROMPT_HOT_TIP.PNG" -geometry +$((tx - px + 10))+$((ty - py + 10)) -composite "$out/AUTOPROMPT_HOT.PNG"
rm -f "$out/AUTOPROMPT_HOT_BODY.PNG" "$out/AUTOPROMPT_HOT_TIP.PNG"
echo "$out/AUTOPROMPT_HOT.PNG"
# 4. Dragged to the left edge: docked, with the work area it leaves.
work=$("$tool" drag-left "$out" | grep 'work area')
echo "$work"
convert "$out/AUTOPROMPT_DOCKED.PNG" \( -size 300x80 xc:white -fill black -pointsize 14 \
  -annotate +10+30 "Desktop $work" -annotate +10+55 "(screen 1024 x 768)" \) -gravity north +append \
  "$out/AUTOPROMPT_DOCKED.PNG"
# 5. The place remembered.
{ echo "[ADFDetect]"
  echo "PromptState=$(crudini --get "$devini" ADFDetect PromptState)"
  echo "PromptLoc=$(crudini --get "$devini" ADFDetect PromptLoc)"; } > "$out/AUTOPROMPT_STATE.TXT"
cat "$out/AUTOPROMPT_STATE.TXT"
# 6. Copy on the docked bar (the V state's second hot spot): the copy
# dialog, Start Copy, and the page the device prints.
transcript="$LUMARO_ROOT/device/transcript.log"
seen=$(wc -l < "$transcript" 2>/dev/null || echo 0)
"$tool" copy "$out" 38 100
printed_copy_page "$seen" "$out/AUTOPROMPT_COPY.PNG"
echo "$out/AUTOPROMPT_COPY.PNG"
# 7. High contrast, and a page in the feeder again: the prompt made again
# from its own skin comes by itself, at its place.
"$lumdev" control scan page "$out/AUTOPROMPT_PAGE.JPG" >/dev/null
"$tool" contrast on
"$tool" object SoftwareEnable 6
"$tool" gone
"$tool" object SoftwareEnable 7
"$tool" shown "$out" AUTOPROMPT_HC.PNG
"$tool" contrast off
# 8. The page taken out, then "Start Manager" in the status window: the
# prompt on demand.
"$lumdev" control scan clear >/dev/null
"$tool" object UITrigger 2
sleep 1
"$tool" start-manager
"$tool" shown "$out" AUTOPROMPT_MANAGER.PNG
# 9. The suite ends.
"$progdir/homebase.exe" -x
wait "$homebase" || true
trap - EXIT
end_managers
"$lumdev" stop >/dev/null

# Fax control in a stand-in for the main program
# (build/test/fax/control/faxflow/tests/faxhost): its hidden window's 5-s
# timer sends queued pages to the simulated device, one of them after the
# line was busy once and the device's redial, takes in a fax the
# device rings in, and moves them from the PC fax queue into the fax logs;
# a fax the device sends on its own comes in through the device's own fax
# log, merged when the device signals the change. faxlog_dump lists
# "send.log", "recv.log" and "device.log" into FAXLOG.TXT; netpbm writes the
# received page as FAXLOG-IN.PNG.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
bin="$root_dir/build/test/fax/control/faxflow/tests"
out="$LUMARO_ROOT/c/DEMO"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
rm -rf "$out/FAXQ" "$out/FAXIMG" "$out/FAXLOG" "$out/FAXLOG.TXT" "$out/FAXLOG-IN.PNG" "$out/FAXHOST.STOP"
mkdir -p "$out/FAXIMG/S0000001"
convert -size 1728x1100 xc:white -fill black -font Liberation-Sans -pointsize 72 \
  -draw "text 160,320 'Lumaro fax control'" -draw "rectangle 160,380 1560,392" \
  -pointsize 40 -draw "text 160,480 'Sent by the fax control window, logged in send.log.'" \
  -monochrome "$out/FAXCONTROL.pbm"
ppmtopcx "$out/FAXCONTROL.pbm" > "$out/FAXIMG/S0000001/CL2PG001.pcx" 2>/dev/null
"$lumdev" control fax clear >/dev/null
"$lumdev" control fax log clear >/dev/null
"$lumdev" control fax remote "DEMO-REMOTE" >/dev/null
# The transcript keeps earlier runs: only this run's lines count.
transcript="$LUMARO_ROOT/device/transcript.log"
seen=$(wc -l < "$transcript" 2>/dev/null || echo 0)
dials() { tail -n +"$((seen + 1))" "$transcript" | grep -c 'fax dial' || true; }
# Busy once: the device redials after busy, 10 s later, at most twice. The
# first task finds the line busy; once that dial was seen the line answers
# again, the second task is sent, then the first on its redial.
"$lumdev" control set 1.1.9.1.1.2 3 >/dev/null
"$lumdev" control set 1.3.7.1.14 10 >/dev/null
"$lumdev" control set 1.3.7.2.4 2 >/dev/null
"$lumdev" control fax send busy >/dev/null
"$bin/faxhost" queue "555 0188"
"$bin/faxhost" queue "555 0175"
"$bin/faxhost" run &
host=$!
logged() { "$bin/faxlog_dump" | sed -n "/^$1:/,/^[a-z.]*:$/p" | grep -c "record" || true; }
# Waits until log $1 holds $2 entries (1 when not given).
wait_logged() {
  for _ in $(seq 1 240); do
    [ "$(logged "$1")" -ge "${2:-1}" ] && return 0
    sleep 0.5
  done
  echo "nothing came into $1" >&2
  return 1
}
for _ in $(seq 1 240); do [ "$(dials)" -ge 1 ] && break; sleep 0.5; done
"$lumdev" control fax send normal >/dev/null
wait_logged send.log 2
pbmtog3 "$out/FAXCONTROL.pbm" > "$out/FAXCONTROL.G3" 2>/dev/null
"$lumdev" control fax receive 2 1 1728 1100 200 200 "$out/FAXCONTROL.G3" >/dev/null
"$lumdev" control fax ring "ACME-SALES" >/dev/null
wait_logged recv.log
# A fax the device sends by itself: only its own fax log knows of it, as of
# the busy attempt.
"$lumdev" control fax log sent "5550199" >/dev/null
wait_logged send.log 4  # with the busy attempt the device logged on its own
touch "$out/FAXHOST.STOP"
wait "$host"
"$bin/faxlog_dump" > "$out/FAXLOG.TXT"
cat "$out/FAXLOG.TXT"
page=$(ls "$out"/FAXIMG/R*/CL4PG001.pcx | head -1)
pcxtoppm "$page" 2>/dev/null | pnmtopng > "$out/FAXLOG-IN.PNG" 2>/dev/null
echo "logs: $out/FAXLOG.TXT; received page: $out/FAXLOG-IN.PNG"
end_managers
"$lumdev" control fax clear >/dev/null
"$lumdev" stop >/dev/null

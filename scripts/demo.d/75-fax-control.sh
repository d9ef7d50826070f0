# Fax control in a stand-in for the main program
# (build/test/fax/control/faxflow/tests/faxhost): its hidden window's 5-s
# timer sends a queued page to the simulated device, takes in a fax the
# device rings in, and moves both from the PC fax queue into the fax logs.
# faxlog_dump lists "send.log" and "recv.log" through the fax log functions
# into FAXLOG.TXT; netpbm writes the received page as FAXLOG-IN.PNG.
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
"$lumdev" control fax remote "DEMO-REMOTE" >/dev/null
"$bin/faxhost" queue "555 0175"
"$bin/faxhost" run &
host=$!
logged() { "$bin/faxlog_dump" | sed -n "/^$1:/,/^[a-z.]*:$/p" | grep -c "record" || true; }
wait_logged() {
  for _ in $(seq 1 240); do
    [ "$(logged "$1")" -ge 1 ] && return 0
    sleep 0.5
  done
  echo "nothing came into $1" >&2
  return 1
}
wait_logged send.log
pbmtog3 "$out/FAXCONTROL.pbm" > "$out/FAXCONTROL.G3" 2>/dev/null
"$lumdev" control fax receive 2 1 1728 1100 200 200 "$out/FAXCONTROL.G3" >/dev/null
"$lumdev" control fax ring "ACME-SALES" >/dev/null
wait_logged recv.log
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

# The fax setup wizard, as a person walks it, against the simulated device
# (build/*/fax/control/faxprimer/faxprimer_demo types into its edits and
# clicks its buttons): separate lines whose numbers match, then one shared
# line with a Cancel answered No. Each dialog is written as it opens
# (WIZARD-2805.PNG ... WIZARD-2809.PNG, WIZARD-2818.PNG, WIZARD-2820.PNG);
# the summary the test page wrote goes to WIZARD-SUMMARY.TXT and what Finish
# stored (the product INI's [Setup], the device data file's section and the
# device's object sets) to WIZARD-SAVED.TXT. Then the counter report program
# copies the device's last counter samples into COUNTERS.INI, its exit code
# beside it in COUNTDUMP-EXIT.TXT.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
data="$LUMARO_ROOT/c/Lumaro/Data"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out" "$data"
tool="$root_dir/build/release/fax/control/faxprimer/faxprimer_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/fax/control/faxprimer/faxprimer_demo"
cp "$root_dir/fax/control/faxprimer/summary.ini" "$data/summary.ini"
transcript="$LUMARO_ROOT/device/transcript.log"
lumdev="$progdir/lumdev.exe"
# Rings to answer: parameter 15, and 16 with an answering machine.
"$lumdev" control param 15 2 >/dev/null
"$lumdev" control param 16 4 >/dev/null
rm -f "$out"/WIZARD-*.PNG
# The wizard's demonstration plays the device manager itself: managers an
# earlier step left are ended first.
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
echo "separate lines:"
"$tool" separate
echo "one shared line:"
"$tool" shared
cp "$data/summary.txt" "$out/WIZARD-SUMMARY.TXT"
{
  echo "[Setup] of the product INI:"
  crudini --get "$progdir/prodinfo.ini" Setup | while read -r key; do
    echo "  $key=$(crudini --get "$progdir/prodinfo.ini" Setup "$key")"
  done
  echo "[Device: 12345] of QXLM_REG.INI:"
  crudini --get "$data/QXLM_REG.INI" "Device: 12345" | while read -r key; do
    echo "  $key=$(crudini --get "$data/QXLM_REG.INI" "Device: 12345" "$key")"
  done
  echo "the device's last set of each object Finish writes (index, identifier, the transcript's line):"
  "$tool" oids | while read -r index oid; do
    grep " set .* oid=$oid " "$transcript" | tail -n 1 | sed "s/^/  $index $oid: /"
  done
} >"$out/WIZARD-SAVED.TXT"
cat "$out/WIZARD-SAVED.TXT"

# The counter report: its configuration, the report's directory, and the
# connection's samples (three of the device library's form when it logged none).
printf '[FRU]\r\nFRU OutFile=COUNTERS.INI\r\n1=PagesPrinted\r\n2=PagesScanned\r\n3=PagesCopied\r\n4=FaxesSent\r\n' \
  >"$data/qxlfru.ini"
"$tool" register-dir 'C:\DEMO'
if [[ -z "$(crudini --get "$data/QXLM_REG.INI" "Counter: 12345" NumSamples 2>/dev/null)" ]]; then
  now=$(date +%s)
  crudini --set "$data/QXLM_REG.INI" "Counter: 12345" NumSamples 3
  for n in 1 2 3; do
    crudini --set "$data/QXLM_REG.INI" "Counter: 12345" "$n" "$((now - (3 - n) * 86400)),$((n * 12)),$((n * 3)),$n,0"
  done
fi
rm -f "$out/COUNTERS.INI"
set +e
"$progdir/countdump.exe"
code=$?
set -e
echo "$code" >"$out/COUNTDUMP-EXIT.TXT"
echo "countdump ended with $code; the report:"
sed -n "1,14s/^/  /p" "$out/COUNTERS.INI"
"$lumdev" stop >/dev/null
echo "pages: $out/WIZARD-*.PNG; summary: $out/WIZARD-SUMMARY.TXT; saved: $out/WIZARD-SAVED.TXT; report: $out/COUNTERS.INI"

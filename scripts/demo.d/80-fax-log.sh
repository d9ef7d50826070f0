# The fax log program on the day of faxes 75-fax-control.sh left in the logs,
# with one more fax queued for later in the PC fax queue (faxhost queue): the
# demonstration's tool (build/*/fax/control/faxjournal/faxjournal_demo)
# opens the sheet as a person would and writes each page: FAXLOG-PENDING.PNG,
# FAXLOG-SENT.PNG, FAXLOG-RECEIVED.PNG (Block Fax pressed on the received
# fax), FAXLOG-SETTINGS.PNG and FAXLOG-BLOCKED.PNG (the model keeps blocked
# numbers: FaxBlocking=1 in the product INI). Print Log on the Sent page
# prints the list on the suite's printer; its port file's first page is
# decoded as FAXLOG-PRINT.PNG (netpbm's pnmtopng).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
lumdev="$progdir/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
tool="$root_dir/build/release/fax/control/faxjournal/faxjournal_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/fax/control/faxjournal/faxjournal_demo"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
rm -f "$out"/FAXLOG-*.PNG "$out/FAXLOG-PRINT.ppm" "$out/FAXLOG.PRN"
"$root_dir/build/test/fax/control/faxflow/tests/faxhost" queue "555 0199"
crudini --set "$progdir/prodinfo.ini" "Model 3" FaxBlocking 1
"$tool"
pnmtopng "$out/FAXLOG-PRINT.ppm" > "$out/FAXLOG-PRINT.PNG" 2>/dev/null
rm -f "$out/FAXLOG-PRINT.ppm"
echo "netpbm reads FAXLOG-PRINT.PNG: $(pngtopnm "$out/FAXLOG-PRINT.PNG" | pnmfile | sed 's/^[^:]*: *//')"
end_managers
"$lumdev" stop >/dev/null
echo "pages: $out/FAXLOG-{PENDING,SENT,RECEIVED,SETTINGS,BLOCKED}.PNG; printed log: $out/FAXLOG-PRINT.PNG"

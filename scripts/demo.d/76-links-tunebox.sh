# The service links and the configuration tool. The link launcher goes into
# the printer driver directory, as a driver installation puts it there, with
# a "linkexec.INI" whose Egret (22, the simulated printer) and Avocet (37)
# sections point at the recording program; the status monitor's help link
# of the simulated printer runs through it. Then the driver's device sheet
# of the simulated printer (ABOUT.PNG), the service page of printer 37 on
# LPT1: (SERVICE.PNG, its toolbox button pressed: LINKS.TXT from the launch
# log) and the configuration tool's windows (TUNEBOX_WARNING.PNG,
# TUNEBOX.PNG, TUNEBOX_MINIMISED.PNG, TUNEBOX_RESTART.PNG, the "Common"
# section it saved in TUNEBOX.INI) are written into C:\DEMO.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
drvdir="$LUMARO_ROOT/c/WINDOWS/SYSTEM/SPOOL/DRIVERS/W32X86"
ini="$LUMARO_ROOT/c/WINDOWS/SYSTEM/linkexec.INI"
mkdir -p "$out" "$drvdir"
ln -sfn "$(readlink -f "$progdir/linkexec.exe")" "$drvdir/linkexec.EXE"
# The recording program comes from the test tree, which the pages' steps run in.
ln -sfn "$(grep '^lumrec.exe|' "$root_dir/build/test/program_manifest.txt" | cut -d'|' -f2)" "$progdir/lumrec.exe"
printf '%s\r\n' '[EgretSmartLinks]' 'Dlinktype=simple' \
  'Dfilename="C:\Program Files\Lumaro\lumrec.exe" egret-help' \
  '[AvocetSmartLinks]' 'Plinktype=gorsel' 'Pfilename=carepanel.EXE' > "$ini"
"$drvdir/linkexec.EXE" D50 22
echo "D50 22 started: $(grep '^CreateProcess' "$LUMARO_ROOT/kernel/launch-log" | tail -1 | cut -f5 | sed 's/\\\\/\\/g')"
echo "linkexec.INI Defaults/PrinterSection after D50 22: $(crudini --get "$ini" Defaults PrinterSection)"
cd "$root_dir/build/test" || exit 1
LUMARO_SHEET_IMAGES="$out" LUMARO_TUNEBOX_IMAGES="$out" \
  ctest -R 'AboutServicePagesTest.TheSimulatedPrintersDeviceSheet|AboutServicePagesTest.TheToolboxButtonStartsTheLauncherWhichStartsTheToolbox|PicturesTest.TheWindowsOfTheTool' \
  --output-on-failure | grep -E 'Test +#|tests passed|failed'
for f in ABOUT SERVICE TUNEBOX_WARNING TUNEBOX TUNEBOX_MINIMISED TUNEBOX_RESTART; do
  echo "$f.PNG: $(identify -format '%w x %h' "$out/$f.PNG")"
done
echo "LINKS.TXT:"; sed 's/^/  /' "$out/LINKS.TXT"
echo "TUNEBOX.INI UserModeText: $(crudini --get "$out/TUNEBOX.INI" Common UserModeText)"

# The installation tools in a sandbox root of their own (the uninstall
# removes what it finds, so it never meets the other steps' root): an
# installation of the product is laid out (the install tree, leftover files,
# registry keys, and through the stand-ins the two printers with their
# drivers, the port monitor, a running I/O service and the two devices; the
# recording program plays the main program and "net"). The stand-in engine
# (build/*/install/cleanaway/cleanaway_engine) loads cleanaway.dll, whose
# options dialog keeps the phone book and the cover pages and removes
# documents and fax images (written as UNINSTALL-OPTIONS.PNG before Next is
# clicked), deletes its own files and unloads it. UNINSTALL-TREE-BEFORE.TXT
# and UNINSTALL-TREE-AFTER.TXT list the drive folders and the registry keys
# the uninstall touches, UNINSTALL.DIFF is the difference, UNINSTALL-LOG.TXT
# the library's log, UNINSTALL-SYSTEM.TXT the stand-ins' system log of its
# changes and UNINSTALL-LAUNCHES.TXT what it started. Then the
# printer and the service are added again and setupfix.exe makes the printer
# the default and moves the start-up shortcut: SETUPFIX.TXT.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tools="$root_dir/build/release/install/cleanaway"
[[ -x "$tools/cleanaway_engine" ]] || tools="$root_dir/build/test/install/cleanaway"
sandbox="$LUMARO_ROOT/uninstall-sandbox"
rm -rf "$sandbox"
progdir="$sandbox/c/Program Files/Lumaro"
mkdir -p "$sandbox/c/WINDOWS/SYSTEM" "$progdir"
manifest="$root_dir/build/release/program_manifest.txt"
grep -qs '^cleanaway.dll|' "$manifest" || manifest="$root_dir/build/test/program_manifest.txt"
while IFS='|' read -r winname built; do
  [[ -z "$winname" ]] && continue
  ln -sfn "$built" "$progdir/$winname"
done < "$manifest"
export LUMARO_ROOT="$sandbox"
d="$sandbox/c/Program Files/QX Lumaro Series A"
"$tools/cleanaway_demo" stage
mkdir -p "$d/bin"
ln -sfn "$progdir/lumrec.exe" "$d/bin/homebase.exe"
ln -sfn "$progdir/lumrec.exe" "$sandbox/c/WINDOWS/SYSTEM/net.exe"

listing() {
  echo "files of the drive folders:"
  (cd "$sandbox/c" && find . -path "./Program Files/Lumaro" -prune -o -print | sed 's|^\./||' | grep -v '^\.$' |
    grep -v '^Program Files/Lumaro$' | LC_ALL=C sort | sed 's/^/  /')
  echo "registry:"
  "$tools/cleanaway_demo" registry | sed 's/^/  /'
}
listing >"$out/UNINSTALL-TREE-BEFORE.TXT"

# The engine's own list: the files it installed.
files="$sandbox/engine-files.txt"
printf '%s\n' 'C:\Program Files\QX Lumaro Series A\bin\homebase.exe' \
  'C:\Program Files\QX Lumaro Series A\Data\QXLMaddr.dat' \
  'C:\Program Files\QX Lumaro Series A\Coverpgs\Urgent.cpg' \
  'C:\Program Files\QX Lumaro Series A\Help\homebase.hlp' >"$files"
rm -f "$out/UNINSTALL-OPTIONS.PNG"
"$tools/cleanaway_engine" '-c"C:\Program Files\QX Lumaro Series A\uninst.dll"' --keep phone,cover \
  --png "$out/UNINSTALL-OPTIONS.PNG" --files "$files"

listing >"$out/UNINSTALL-TREE-AFTER.TXT"
diff -u "$out/UNINSTALL-TREE-BEFORE.TXT" "$out/UNINSTALL-TREE-AFTER.TXT" >"$out/UNINSTALL.DIFF" || true
tr -d '\r' <"$sandbox/c/WINDOWS/SYSTEM/qxuninstal05.txt" >"$out/UNINSTALL-LOG.TXT"
"$tools/cleanaway_demo" system >"$out/UNINSTALL-SYSTEM.TXT"
"$tools/cleanaway_demo" launches >"$out/UNINSTALL-LAUNCHES.TXT"
echo "kept: $(cat "$d/Data/QXLMaddr.dat"), $(ls "$d/Coverpgs" | tr '\n' ' ')"
grep -c '' "$out/UNINSTALL.DIFF" | sed 's/^/UNINSTALL.DIFF lines: /'

# The fix-up program after a new installation: the service and the printer
# are there again, the shortcut waits in the program folder.
"$tools/cleanaway_demo" reinstall
mkdir -p "$d/bin"
printf 'shortcut to homebase.exe' >"$d/bin/Shortcut to homebase.exe.lnk"
startup='C:\Documents and Settings\All Users\Start Menu\Programs\Startup\QX Lumaro.lnk'
mkdir -p "$sandbox/c/Documents and Settings/All Users/Start Menu/Programs/Startup"
"$progdir/setupfix.exe" -service QXLPar05 -printer "qx lumaro series a printer" \
  -from 'C:\Program Files\QX Lumaro Series A\bin\Shortcut to homebase.exe.lnk' -to "$startup"
echo "setupfix exit code: $?"
{
  echo "WIN.INI [windows] device=$(crudini --get "$sandbox/c/WINDOWS/win.ini" windows device)"
  echo "the Startup folder:"
  ls -1 "$sandbox/c/Documents and Settings/All Users/Start Menu/Programs/Startup" | sed 's/^/  /'
  echo "the program folder's shortcut left: $(ls "$d/bin" | grep -c Shortcut || true)"
  echo "opened:"
  "$tools/cleanaway_demo" launches | grep '^ShellExecute' | sed 's/^/  /'
} >"$out/SETUPFIX.TXT"
cat "$out/SETUPFIX.TXT"

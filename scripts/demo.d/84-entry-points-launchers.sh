# The low-ink advisory and the driver-signing notice, as their demonstration
# tools run them (build/*/apps/inkorder/inkorder_demo,
# build/*/apps/errlaunch/errlaunch_demo): the advisory as devgate starts it
# for the colour cartridge ("inkorder.exe 2", the black cartridge's part
# hidden) written as INKORDER.PNG and cancelled, after which the device's
# transcript shows object 126 cleared; the notice written as ERRLAUNCH.PNG
# and ended with Next.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool() {
  local t="$root_dir/build/release/$1"
  [[ -x "$t" ]] || t="$root_dir/build/test/$1"
  echo "$t"
}
# A device connection of its own: earlier steps stop and restart the device.
"$(tool devgate/tools/devgate_demo_connect)" >/dev/null || exit 1
transcript="$LUMARO_ROOT/device/transcript.log"
"$(tool apps/inkorder/inkorder_demo)" "$out"
echo "the device told (object 126, 1.4.1.5.2.5, := 0 as a collection):"
grep " set .* oid=1.4.1.5.2.5 " "$transcript" | tail -n 1 | sed 's/^/  /'
"$(tool apps/errlaunch/errlaunch_demo)" "$out"

echo "pictures: $out/INKORDER.PNG, $out/ERRLAUNCH.PNG"
# The device manager the advisory's client started would start the device
# again: it is ended first.
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
"$progdir/lumdev.exe" stop >/dev/null

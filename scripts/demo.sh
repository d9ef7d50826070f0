#!/usr/bin/env bash
# Installs what is missing, builds, lays out a system root with the built
# programs and modules, and runs the suite's main job against the simulated
# device, as far as it is built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/.." && pwd)
"$here/install-deps.sh"
"$here/build.sh" release
# Some steps show a road through its tests, which live in the test tree.
"$here/build.sh" test
# The default root is the demo's own and starts empty on every run, so one
# run's devices, jobs and settings never meet the next run's.
if [[ -z "${LUMARO_ROOT:-}" ]]; then
  export LUMARO_ROOT=$root_dir/build/demo-root
  rm -rf "$LUMARO_ROOT"
fi
progdir="$LUMARO_ROOT/c/Program Files/Lumaro"
mkdir -p "$LUMARO_ROOT/c/WINDOWS/SYSTEM" "$progdir"
while IFS='|' read -r winname built; do
  [[ -z "$winname" ]] && continue
  ln -sfn "$built" "$progdir/$winname"
done < "$root_dir/build/release/program_manifest.txt"
echo "system root: $LUMARO_ROOT"
echo "program directory:"
ls -1 "$progdir" | sed 's/^/  /'
for step in "$here"/demo.d/*.sh; do
  [[ -e "$step" ]] || continue
  echo "== $(basename "$step" .sh)"
  bash "$step"
done

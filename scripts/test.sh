#!/usr/bin/env bash
# Installs what is missing, builds, runs each benchmark once briefly (so that
# they never rot), then runs every test under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
while read -r bench; do
  [[ -z "$bench" ]] && continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.01 >/dev/null
done < "$root/build/release/bench_list.txt"
"$root/scripts/build.sh" test
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$root/build/test"
ctest -j "${LUMARO_JOBS:-$(nproc)}" --output-on-failure --timeout 600

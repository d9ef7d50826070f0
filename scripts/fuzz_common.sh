# Shared by the fuzz scripts: fuzz_run <work dir> <seconds> <target> <seed dir>
# runs one built libFuzzer target on a corpus seeded from the seed dir; it
# returns nonzero (after showing the log's end) when the target found a fault.
fuzz_run() {
  local work=$1 seconds=$2 name=$3 seeds=$4
  mkdir -p "$work/corpus/$name"
  cp -n "$seeds"/* "$work/corpus/$name/" 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$work/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    "$work/corpus/$name" 2>"$work/$name.log"; then
    tail -n 40 "$work/$name.log"
    return 1
  fi
  grep -E "stat::number_of_executed_units|Done" "$work/$name.log" || true
}

# fuzz_compiler <repository root>: sets `cxx` and the array `flags` for building
# a libFuzzer target with the sanitizers; fails when no clang is installed.
fuzz_compiler() {
  cxx=$(command -v clang++-14 || command -v clang++ || true)
  if [[ -z "$cxx" ]]; then
    echo "clang++ not found" >&2
    return 1
  fi
  flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer -fno-sanitize-recover=undefined
    -I"$1")
}

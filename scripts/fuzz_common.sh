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

# Shared by the fuzz runner scripts, which source it:
#
#   fuzz_workdir <base>      sets `work` to a new directory of this run's own
#                            below <base>, removed when the script ends unless
#                            a target found a fault. Two runs on one build tree
#                            (two test runs at once) then never share a binary,
#                            a corpus or a log.
#   fuzz_compiler <root>     sets `cxx` (clang), `launcher` (ccache when there
#                            is one), `cflags` (sanitizers, for objects linked
#                            into a target later) and `flags` (cflags with the
#                            libFuzzer driver); fails when no clang is installed.
#   fuzz_run <seconds> <target> <seed dir> [libFuzzer options...]
#                            runs the target built as "$work/<target>" on a
#                            corpus seeded from the seed dir; returns nonzero
#                            (after showing the log's end and where the input
#                            that broke it lies) when the target found a fault.

fuzz_workdir() {
  mkdir -p "$1"
  work=$(mktemp -d "$1/run.XXXXXX")
  fuzz_keep=0
  trap 'if [[ $fuzz_keep == 0 ]]; then rm -rf "$work"; fi' EXIT
}

fuzz_compiler() {
  cxx=$(command -v clang++-14 || command -v clang++ || true)
  if [[ -z "$cxx" ]]; then
    echo "clang++ not found" >&2
    return 1
  fi
  launcher=()
  if command -v ccache >/dev/null; then launcher=(ccache); fi
  cflags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -I"$1")
  flags=("${cflags[@]}" -fsanitize=fuzzer)
}

fuzz_run() {
  local seconds=$1 name=$2 seeds=$3
  shift 3
  mkdir -p "$work/corpus/$name" "$work/found/$name"
  cp -n "$seeds"/* "$work/corpus/$name/" 2>/dev/null || true
  echo "== $name for ${seconds}s"
  if ! "$work/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/found/$name/" "$@" "$work/corpus/$name" 2>"$work/$name.log"; then
    tail -n 40 "$work/$name.log"
    echo "the input that broke $name is in $work/found/$name/"
    fuzz_keep=1
    return 1
  fi
  grep -E "stat::number_of_executed_units|Done" "$work/$name.log" || true
}

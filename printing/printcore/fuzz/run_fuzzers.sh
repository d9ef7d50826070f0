#!/usr/bin/env bash
# Builds the capability file fuzz targets with clang's libFuzzer and runs each
# for a few seconds, seeded with the simulated printer's description and file.
#   run_fuzzers.sh <work dir> <seconds each> <repository root> <simulated printer's .qxt> <its .qxc>
set -euo pipefail
seconds=$2 root=$3 qxt=$4 qxc=$5
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
here=$(cd "$(dirname "$0")" && pwd)
src=$here/..
mkdir -p "$work/seeds/file" "$work/seeds/text"
reader=("$src/bfd_qxc_file.cpp" "$src/vp_capabilities.cpp" "$src/print_mode.cpp" "$src/paper_format.cpp"
  "$here/fuzz_paths_stub.cpp")
"${launcher[@]}" "$cxx" "${flags[@]}" "$here/fuzz_capability_file.cpp" "${reader[@]}" -o "$work/fuzz_capability_file"
"${launcher[@]}" "$cxx" "${flags[@]}" "$here/fuzz_capability_text.cpp" "$src/qxcbuild/capability_writer.cpp" "$src/bfd_qxc_file.cpp" \
  "$here/fuzz_paths_stub.cpp" -o "$work/fuzz_capability_text"
cp "$qxc" "$work/seeds/file/sim.qxc"
cp "$qxt" "$work/seeds/text/sim.qxt"

status=0
fuzz_run "$seconds" fuzz_capability_file "$work/seeds/file" || status=1
fuzz_run "$seconds" fuzz_capability_text "$work/seeds/text" || status=1
exit $status

#!/usr/bin/env bash
# Configures and builds one of the two build trees:
#   scripts/build.sh test      build/test: tests, with the sanitizers, warnings as errors
#   scripts/build.sh release   build/release: optimised programs and the benchmarks
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-test}
jobs=${LUMARO_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
case "$kind" in
  test)
    cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Debug -DLUMARO_SANITIZE=ON \
      -DLUMARO_WERROR=ON -DLUMARO_TESTS=ON -DLUMARO_BENCH=OFF "${launcher[@]}" >/dev/null ;;
  release)
    # Warnings are errors in the test tree, which builds the same code; the
    # optimiser's extra (and often false) warnings do not stop the benchmarks.
    cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DLUMARO_SANITIZE=OFF \
      -DLUMARO_WERROR=OFF -DLUMARO_TESTS=OFF -DLUMARO_BENCH=ON "${launcher[@]}" >/dev/null ;;
  *) echo "usage: $0 test|release" >&2; exit 64 ;;
esac
cmake --build "$root/build/$kind" -j "$jobs"

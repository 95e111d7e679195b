#!/usr/bin/env bash
# ./build.sh        install what is missing, build a release build in build/, run the example
# ./build.sh test   build library and tests with ASan+UBSan in build-test/ and run ctest
# ./build.sh bench  build the benchmark program in build-bench/ and run it
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config ccache zlib1g-dev libminizip-dev libjpeg62-turbo-dev
          libfast-float-dev libmdds-dev libutfcpp-dev libcsv-dev libgtest-dev
          libbenchmark-dev libexpat1-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
case "${1:-}" in
  test)
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXQ_SANITIZE=ON -DXQ_TESTS=ON
    cmake --build build-test -j "$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-test -j "$jobs" --output-on-failure
    ;;
  bench)
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXQ_TESTS=OFF -DXQ_BENCH=ON
    cmake --build build-bench -j "$jobs" --target xq_bench
    ./build-bench/bench/xq_bench "${@:2}"
    ;;
  "")
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DXQ_TESTS=OFF
    cmake --build build -j "$jobs"
    if [[ -x build/examples/write_small_workbook ]]; then
      ./build/examples/write_small_workbook build/example.xlsx
    fi
    ;;
  *)
    echo "usage: $0 [test|bench]" >&2
    exit 2
    ;;
esac

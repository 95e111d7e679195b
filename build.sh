#!/usr/bin/env bash
# ./build.sh        install what is missing, build a release build in build/, run the examples
#                   (examples/first_program.c writes build/first.xlsx, reads it back and prints
#                   what it read; examples/write_small_workbook.c writes build/example.xlsx)
# ./build.sh test   build library, tests and fuzz programs with clang 16, ASan+UBSan in
#                   build-test/ and run ctest
# ./build.sh tsan   build the programs holding the thread tests with ThreadSanitizer in
#                   build-tsan/ and run those tests
# ./build.sh bench  build the benchmark programs in build-bench/ and run them, then the write
#                   benchmark W1 against libxlsxwriter, openpyxl and LibreOffice (bench/write_cells/)
#                   and the read benchmark W2 against orcus, openpyxl and LibreOffice (bench/read_cells/),
#                   each also on the number workloads (alternating whole and fractional numbers)
# ./build.sh fuzz [seconds]  build the libFuzzer programs in build-test/ (with the tests' library)
#                   and run each for the given time (60 s), as many at once as there are cores;
#                   a finding fails with its input kept
# ./build.sh fuzz-long [seconds] [parallel]  the same for the input-facing targets only (package
#                   load, shared readers, CSV, formula, number format), 600 s each by default,
#                   the packages seeded with the real workbooks too, `parallel` targets at a time
#                   (as many as there are cores by default)
# ./build.sh docs   build the HTML reference of the public headers with Doxygen in build-docs/html/;
#                   an undocumented public name fails it
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ pkg-config ccache zlib1g-dev libminizip-dev libjpeg62-turbo-dev
          libfast-float-dev libmdds-dev libutfcpp-dev libgtest-dev
          libbenchmark-dev libexpat1-dev libutf8proc-dev)
# The sanitizer builds use clang 16 (clang 14 cannot compile <source_location>) and its runtimes:
# it compiles them in less time than g++, and libFuzzer comes with it.
[[ ${1:-} =~ ^(test|tsan|fuzz|fuzz-long)$ ]] && packages+=(clang-16 libclang-rt-16-dev)
# The tests open written workbooks in other applications; openpyxl keeps pictures only with Pillow;
# xmllint checks saved parts against the schemas; python3-uno asks LibreOffice through its bridge.
[[ ${1:-} == test ]] && packages+=(python3-openpyxl python3-pil libreoffice-calc-nogui python3-uno libxml2-utils)
# The write and read benchmarks compare with libxlsxwriter, openpyxl, orcus and LibreOffice.
[[ ${1:-} == bench ]] && packages+=(libxlsxwriter-dev python3-openpyxl time liborcus-bin libreoffice-calc-nogui)
[[ ${1:-} == docs ]] && packages+=(doxygen)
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
# A clone's compiler cache serves a later clone of the same sources on this machine.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Sanitizer builds: clang 16, optimised enough for the sanitizers' speed, line tables for their
# reports; full debug information would double the compile and link time.
sanitizer_build=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16
                 -DCMAKE_CXX_COMPILER=clang++-16 "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
                 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
configure_test_build() {
  cmake -S . -B build-test "${sanitizer_build[@]}" -DXQ_SANITIZE=ON -DXQ_TESTS=ON -DXQ_FUZZ=ON
}
case "${1:-}" in
  test)
    configure_test_build
    cmake --build build-test -j "$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-test -j "$jobs" --output-on-failure
    ;;
  tsan)
    # Only the test sources holding thread tests: every test of several threads has "Threads" in
    # its name.
    cmake -S . -B build-tsan "${sanitizer_build[@]}" -DXQ_TESTS=ON -DXQ_THREAD_TESTS_ONLY=ON \
      -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
      -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
    cmake --build build-tsan -j "$jobs"
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    ctest --test-dir build-tsan -j "$jobs" --output-on-failure -R Threads
    ;;
  bench)
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DXQ_TESTS=OFF -DXQ_BENCH=ON
    cmake --build build-bench -j "$jobs" --target xq_bench xq_bench_package_load xq_write_cells \
      xq_write_cells_xlsxwriter xq_read_cells
    ./build-bench/bench/xq_bench "${@:2}"
    ./build-bench/bench/xq_bench_package_load
    bench/write_cells/run_write_bench.sh build-bench
    bench/read_cells/run_read_bench.sh build-bench
    ;;
  fuzz|fuzz-long)
    seconds=${2:-60}
    parallel=$jobs
    # The short run is a smoke test on machines that may be loaded: only a hang should reach its
    # per-input timeout. The long run looks for slow inputs too, so it stays strict.
    input_timeout=60
    if [[ $1 == fuzz-long ]]; then
      seconds=${2:-600}
      parallel=${3:-$jobs}
      input_timeout=10
    fi
    configure_test_build
    names=()
    for entry in fuzz/entries/*.cpp; do names+=("$(basename "$entry" .cpp)"); done
    cmake --build build-test -j "$jobs" --target "${names[@]/#/fuzz_}"
    # Longest input each target is given: enough for its kind of text, small enough to stay fast.
    declare -A max_len=([xml_parser]=16384 [zip_archive]=65536 [number_format]=256 [formula]=1024
                        [a1_text]=64 [timestamp]=128 [number_text]=64 [image_probe]=4096
                        [package_load]=16384 [shared_readers]=8192 [api_package]=65536
                        [api_csv]=8192 [api_formula]=1024 [api_numfmt]=256 [api_edits]=32768)
    # The package target mutates better knowing the XML names of the parts.
    declare -A dictionary=([api_package]=fuzz/api_package.dict [package_load]=fuzz/api_package.dict
                           [api_edits]=fuzz/api_package.dict)
    declare -A more_seeds=()
    if [[ $1 == fuzz-long ]]; then
      names=(package_load api_package api_edits shared_readers api_csv formula number_format)
      # Long enough for the real workbooks (fuzz/corpus/api_package), which seed both package targets.
      max_len[package_load]=131072
      max_len[api_package]=131072
      more_seeds[package_load]=fuzz/corpus/api_package
    fi
    fuzz_one() {
      local name=$1 program=build-test/fuzz/fuzz_$1 options=()
      # The corpus grows in build-test/fuzz/corpus/; the committed seeds in fuzz/corpus/ are only read.
      mkdir -p "build-test/fuzz/corpus/$name" "build-test/fuzz/crashes/$name" build-test/fuzz/logs
      [[ -n ${dictionary[$name]:-} ]] && options+=(-dict="${dictionary[$name]}")
      "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout="$input_timeout" "${options[@]}" \
        -max_len="${max_len[$name]:-4096}" -artifact_prefix="build-test/fuzz/crashes/$name/" \
        "build-test/fuzz/corpus/$name" "fuzz/corpus/$name" ${more_seeds[$name]:-} \
        >"build-test/fuzz/logs/$name.log" 2>&1
    }
    # At most `parallel` targets at a time; each runs single-threaded for its full time.
    declare -A running=()
    failed=()
    reap_one() {
      local done_pid status=0
      wait -n -p done_pid || status=$?
      if ((status)); then
        tail -n 40 "build-test/fuzz/logs/${running[$done_pid]}.log"
        failed+=("${running[$done_pid]}")
      fi
      unset "running[$done_pid]"
    }
    for name in "${names[@]}"; do
      while ((${#running[@]} >= parallel)); do reap_one; done
      echo "fuzzing $name for ${seconds} s"
      fuzz_one "$name" &
      running[$!]=$name
    done
    while ((${#running[@]})); do reap_one; done
    if ((${#failed[@]})); then
      echo "fuzzing found faults in: ${failed[*]}" >&2
      echo "inputs kept in build-test/fuzz/crashes/<target>/; copy each into tests/fuzz/data/crashes/<target>/" >&2
      exit 1
    fi
    ;;
  docs)
    # The reference carries the version the build file gives the library.
    XQ_VERSION=$(sed -n 's/^project(xqcells VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt) doxygen docs/Doxyfile
    echo "reference: build-docs/html/index.html"
    ;;
  "")
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DXQ_TESTS=OFF
    cmake --build build -j "$jobs"
    ./build/examples/first_program build/first.xlsx
    ./build/examples/write_small_workbook build/example.xlsx
    ;;
  *)
    echo "usage: $0 [test|tsan|bench|docs|fuzz [seconds]|fuzz-long [seconds] [parallel]]" >&2
    exit 2
    ;;
esac

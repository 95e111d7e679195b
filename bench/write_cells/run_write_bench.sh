#!/bin/bash
# W1: writes the 100,000 x 10 cell workload with our library, libxlsxwriter (default and
# constant_memory mode), openpyxl (write_only) and LibreOffice (converting the same cells from
# CSV, its start-up included), each three times as a whole process under
# GNU time; checks each output with openpyxl read_only and prints the medians and our ratios
# to libxlsxwriter's default mode (target: time at most 0.8x, peak memory at most 1.5x).
#
#   bench/write_cells/run_write_bench.sh <build folder holding bench/xq_write_cells*>
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

programs=("xqcells|$build/bench/xq_write_cells")
if [[ -x $build/bench/xq_write_cells_xlsxwriter ]]; then
  programs+=("libxlsxwriter|$build/bench/xq_write_cells_xlsxwriter"
             "libxlsxwriter constant_memory|$build/bench/xq_write_cells_xlsxwriter @ constant_memory")
fi
programs+=("openpyxl write_only|$python $here/write_cells_openpyxl.py")
if command -v soffice >/dev/null; then
  # The same cells as CSV; one conversion first makes LibreOffice's profile, so the runs measure
  # start-up and conversion, not the first-run set-up.
  "$python" -c 'import csv, sys
w = csv.writer(sys.stdout, lineterminator="\n")
for r in range(100000):
    w.writerow([(r * 0.5 + c if c % 2 else r * 7 + c) if c < 5 else "item-%04d-%d" % ((r * 31 + c) % 1000, c)
                for c in range(10)])' >"$work/cells.csv"
  "$here/write_cells_libreoffice.sh" "$work/profile" "$work/cells.csv" "$work/warm.xlsx"
  programs+=("LibreOffice from CSV|$here/write_cells_libreoffice.sh $work/profile $work/cells.csv")
fi

median() { sort -g | sed -n 2p; }

printf '%-30s %9s %11s %11s\n' "writer" "time (s)" "peak (MiB)" "file (KiB)"
declare -A seconds peak
for entry in "${programs[@]}"; do
  name=${entry%%|*}
  command=${entry#*|}
  out="$work/out.xlsx"
  : >"$work/times"
  for _ in 1 2 3; do
    rm -f "$out"
    # The output path goes where the command has its @, or last.
    if [[ $command == *@* ]]; then run=${command/@/$out}; else run="$command $out"; fi
    /usr/bin/time -f "%e %M" -o "$work/one" $run
    cat "$work/one" >>"$work/times"
  done
  "$python" "$here/check_cells.py" "$out"
  seconds[$name]=$(cut -d' ' -f1 "$work/times" | median)
  peak[$name]=$(cut -d' ' -f2 "$work/times" | median)
  printf '%-30s %9s %11.1f %11d\n' "$name" "${seconds[$name]}" "$(awk "BEGIN { print ${peak[$name]} / 1024 }")" \
    $(($(stat -c %s "$out") / 1024))
done
if [[ -n ${seconds[libxlsxwriter]:-} ]]; then
  printf 'ours / libxlsxwriter default: time %.2fx (target <= 0.8x), peak memory %.2fx (target <= 1.5x)\n' \
    "$(awk "BEGIN { print ${seconds[xqcells]} / ${seconds[libxlsxwriter]} }")" \
    "$(awk "BEGIN { print ${peak[xqcells]} / ${peak[libxlsxwriter]} }")"
fi

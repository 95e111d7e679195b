#!/bin/bash
# W1: writes the 100,000 x 10 cell workload with our library, libxlsxwriter (default and
# constant_memory mode), openpyxl (write_only) and LibreOffice (converting the same cells from
# CSV, its start-up included), each three times as a whole process under GNU time; checks each
# output with openpyxl read_only and prints the medians and our ratios to libxlsxwriter's
# default mode (targets: time at most 0.4x, file within 3% of its size, peak memory at most 1.5x).
# Then the number workloads of workload.h (a column of alternating whole and fractional
# numbers, the same whole or fractional only, ten alternating columns) with our library and
# libxlsxwriter, checked by our reader; the alternating column's target is at most 1.2x the
# uniform ones in time and memory.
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
declare -A seconds peak size

# measure <name> <command, its output path at @ or last>: three runs, the medians kept by name.
measure() {
  local name=$1 command=$2 out="$work/out.xlsx" run
  : >"$work/times"
  for _ in 1 2 3; do
    rm -f "$out"
    if [[ $command == *@* ]]; then run=${command/@/$out}; else run="$command $out"; fi
    /usr/bin/time -f "%e %M" -o "$work/one" $run
    cat "$work/one" >>"$work/times"
  done
  seconds[$name]=$(cut -d' ' -f1 "$work/times" | median)
  peak[$name]=$(cut -d' ' -f2 "$work/times" | median)
  size[$name]=$(stat -c %s "$out")
}
row() {
  printf '%-34s %9s %11.1f %11d\n' "$1" "${seconds[$1]}" "$(awk "BEGIN { print ${peak[$1]} / 1024 }")" \
    $((size[$1] / 1024))
}
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }

printf '%-34s %9s %11s %11s\n' "writer" "time (s)" "peak (MiB)" "file (KiB)"
for entry in "${programs[@]}"; do
  name=${entry%%|*}
  measure "$name" "${entry#*|}"
  "$python" "$here/check_cells.py" "$work/out.xlsx"
  row "$name"
done
if [[ -n ${seconds[libxlsxwriter]:-} ]]; then
  echo "ours / libxlsxwriter default: time $(ratio "${seconds[xqcells]}" "${seconds[libxlsxwriter]}")x" \
    "(target <= 0.4x), file $(ratio "${size[xqcells]}" "${size[libxlsxwriter]}")x (target within 3%)," \
    "peak memory $(ratio "${peak[xqcells]}" "${peak[libxlsxwriter]}")x (target <= 1.5x)"
fi

echo
printf '%-34s %9s %11s %11s\n' "number workload, writer" "time (s)" "peak (MiB)" "file (KiB)"
failed=0
for kind in mixed whole fractional mixed10; do
  writers=("xqcells")
  [[ -x $build/bench/xq_write_cells_xlsxwriter ]] && writers+=("libxlsxwriter")
  for writer in "${writers[@]}"; do
    program=$build/bench/xq_write_cells
    [[ $writer == libxlsxwriter ]] && program=$build/bench/xq_write_cells_xlsxwriter
    measure "$kind $writer" "$program @ $kind"
    "$python" "$here/../workloads.py" "$kind" $("$build/bench/xq_read_cells" "$work/out.xlsx") || failed=1
    row "$kind $writer"
  done
done
echo "alternating column / uniform: time $(ratio "${seconds[mixed xqcells]}" "${seconds[fractional xqcells]}")x" \
  "and $(ratio "${seconds[mixed xqcells]}" "${seconds[whole xqcells]}")x, peak" \
  "$(ratio "${peak[mixed xqcells]}" "${peak[fractional xqcells]}")x and" \
  "$(ratio "${peak[mixed xqcells]}" "${peak[whole xqcells]}")x (fractional, whole; target <= 1.2x)"
exit $failed

#!/bin/bash
# W2: reads the 100,000 x 10 cell workload as libxlsxwriter wrote it and as we wrote it, with our
# library (load_document, then every cell through ws_last_data_cell, ws_cell_type, ws_get_num),
# orcus-xlsx (loading without output, -f none), openpyxl (read_only) and LibreOffice (converting
# to CSV, its start-up included), each three times as a whole process under GNU time. Each reader
# must report 1,000,000 cells and the workload's numeric sum (orcus through one more run writing
# CSV); prints the medians and our ratio to orcus (targets: time at most 0.5x, peak at most
# 60 MB). Then the number workloads of bench/write_cells/workload.h as we wrote them, and the
# formula sheet of formula_sheet.py, read by us and by orcus.
#
#   bench/read_cells/run_read_bench.sh <build folder holding bench/xq_read_cells, xq_write_cells*>
set -euo pipefail
build=${1:-build-bench}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=("xqcells|$build/bench/xq_write_cells")
[[ -x $build/bench/xq_write_cells_xlsxwriter ]] && inputs=("libxlsxwriter|$build/bench/xq_write_cells_xlsxwriter" "${inputs[@]}")

# LibreOffice keeps its profile here; one conversion first makes it, so the runs measure
# start-up and conversion, not the first-run profile set-up.
profile="-env:UserInstallation=file://$work/profile"
# orcus-xlsx 0.17 exits 1 in silence after a full load, so only its CSV output tells success.
read_orcus() { orcus-xlsx -f none "$1" >/dev/null || true; }
count_orcus() {
  rm -rf "$work/orcus" && { orcus-xlsx -f csv -o "$work/orcus" "$1" >/dev/null || true; }
  cat "$work"/orcus/*.csv >"$work/orcus.csv" && "$python" "$here/csv_cells.py" "$work/orcus.csv"
}
read_libreoffice() { rm -rf "$work/lo" && soffice "$profile" --headless --convert-to csv --outdir "$work/lo" "$1" >/dev/null 2>&1; }
count_libreoffice() { "$python" "$here/csv_cells.py" "$work"/lo/*.csv; }
read_ours() { "$build/bench/xq_read_cells" "$1" >"$work/ours"; }
count_ours() { cat "$work/ours"; }
read_openpyxl() { "$python" "$here/read_cells_openpyxl.py" "$1" >"$work/openpyxl"; }
count_openpyxl() { cat "$work/openpyxl"; }
readers=(ours orcus openpyxl libreoffice)
declare -A label=([ours]="xqcells" [orcus]="orcus-xlsx 0.17 -f none" [openpyxl]="openpyxl read_only"
                  [libreoffice]="LibreOffice to CSV")
export -f read_orcus read_libreoffice read_ours read_openpyxl
export work build here python profile

median() { sort -g | sed -n 2p; }
failed=0
# read_all <workload> <file> <reader>...: three timed runs of each reader, then its count checked.
read_all() {
  local kind=$1 file=$2 reader
  shift 2
  printf '  %-26s %9s %11s\n' "reader" "time (s)" "peak (MiB)"
  declare -gA seconds=() peak=()
  for reader in "$@"; do
    : >"$work/times"
    for _ in 1 2 3; do
      /usr/bin/time -f "%e %M" -o "$work/one" bash -c "read_$reader \"\$0\"" "$file"
      cat "$work/one" >>"$work/times"
    done
    "$python" "$here/../workloads.py" "$kind" $("count_$reader" "$file") || failed=1
    seconds[$reader]=$(cut -d' ' -f1 "$work/times" | median)
    peak[$reader]=$(cut -d' ' -f2 "$work/times" | median)
    printf '  %-26s %9s %11.1f\n' "${label[$reader]}" "${seconds[$reader]}" \
      "$(awk "BEGIN { print ${peak[$reader]} / 1024 }")"
  done
  printf '  ours / orcus: time %.2fx (target <= 0.5x), peak %.1f MB (target <= 60 MB)\n' \
    "$(awk "BEGIN { print ${seconds[ours]} / ${seconds[orcus]} }")" \
    "$(awk "BEGIN { print ${peak[ours]} * 1024 / 1e6 }")"
}

for input in "${inputs[@]}"; do
  writer=${input%%|*}
  file="$work/$writer.xlsx"
  "${input#*|}" "$file"
  echo "reading the file $writer wrote ($(($(stat -c %s "$file") / 1024)) KiB)"
  read_libreoffice "$file"
  read_all cells "$file" "${readers[@]}"
done
for kind in mixed mixed10; do
  file="$work/$kind.xlsx"
  "$build/bench/xq_write_cells" "$file" "$kind"
  echo "reading the $kind workload as we wrote it ($(($(stat -c %s "$file") / 1024)) KiB)"
  read_all "$kind" "$file" ours orcus
done
# Formula-heavy: 100,000 rows of a number and three formulas (A*2, A+B and an IF) with their
# cached results, each formula of its own, as LibreOffice Calc writes them.
file="$work/formulas.xlsx"
"$python" "$here/formula_sheet.py" "$file"
echo "reading 100,000 rows of a number and three formulas ($(($(stat -c %s "$file") / 1024)) KiB)"
read_all formulas "$file" ours orcus
exit $failed

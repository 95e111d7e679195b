#!/bin/bash
# Loads and saves the 100,000 x 10 CSV workload with xq_csv_convert and with LibreOffice's
# headless conversion (its start-up included), printing wall time and peak memory of each.
# Run from the repository; LibreOffice comes from libreoffice-calc-nogui.
set -euo pipefail
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DXQ_TESTS=OFF -DXQ_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target xq_csv_convert >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/xq_csv_convert" make "$work/in.csv"
echo "input: $(stat -c %s "$work/in.csv") bytes"
/usr/bin/time -f "xqcells load+save: %e s, peak %M KiB" "$build/bench/xq_csv_convert" "$work/in.csv" "$work/out.csv"
if command -v soffice >/dev/null; then
    mkdir "$work/lo"
    /usr/bin/time -f "soffice --convert-to csv: %e s, peak %M KiB" \
        soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to csv \
        --outdir "$work/lo" "$work/in.csv" >/dev/null
fi

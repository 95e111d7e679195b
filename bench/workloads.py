"""The cell count and numeric sum of each benchmark workload (bench/write_cells/workload.h, and
the formula sheet of bench/read_cells/formula_sheet.py: formulas count by their cached results).

    workloads.py <workload>                  prints "<cells> <sum>"
    workloads.py <workload> <cells> <sum>    exits 1 with a message unless a reader reported them"""
import sys


def cells_and_sum(kind):
    if kind == "cells":
        return 1000000, float(sum(r * 0.5 + c if c % 2 else r * 7 + c for r in range(100000) for c in range(5)))
    if kind == "whole":
        return 1000000, float(sum(range(1000000)))
    if kind == "fractional":
        return 1000000, float(sum(r + 0.25 for r in range(1000000)))
    if kind == "mixed":
        return 1000000, float(sum(r + (0.5 if r % 2 else 0) for r in range(1000000)))
    if kind == "mixed10":
        return 1000000, float(sum(r + c + (0.5 if r % 2 else 0) for r in range(100000) for c in range(10)))
    if kind == "formulas":
        return 400000, float(sum(6 * r + (2 * r if r > 50000 else 3 * r) for r in range(1, 100001)))
    sys.exit(f"unknown workload {kind}")


if __name__ == "__main__":
    cells, total = cells_and_sum(sys.argv[1])
    if len(sys.argv) == 2:
        print(cells, repr(total))
    elif int(sys.argv[2]) != cells or abs(float(sys.argv[3]) - total) > 1e-12 * abs(total):
        sys.exit(f"{sys.argv[2]} cells summing to {sys.argv[3]}, want {cells} and {total!r}")

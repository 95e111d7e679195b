/* The write and read benchmark workloads, shared by the writers: what each cell holds.
 *
 *   cells       100,000 rows x 10: five numbers (whole in even columns, whole and fractional
 *               alternating down odd ones) and five texts from 1,000 distinct per column
 *   mixed       1,000,000 rows x 1: numbers alternating whole and fractional (prices)
 *   whole       1,000,000 rows x 1: whole numbers only
 *   fractional  1,000,000 rows x 1: fractional numbers only
 *   mixed10     100,000 rows x 10: every column alternating whole and fractional
 *
 * bench/workloads.py gives each one's cell count and numeric sum. */
#ifndef XQ_BENCH_WORKLOAD_H
#define XQ_BENCH_WORKLOAD_H

#include <stdio.h>
#include <string.h>

enum workload { workload_cells, workload_mixed, workload_whole, workload_fractional, workload_mixed10 };

static const char* const workload_names[] = {"cells", "mixed", "whole", "fractional", "mixed10"};

/* The workload named, or -1. */
static int workload_find(const char* name)
{
    for (int i = 0; i < (int)(sizeof workload_names / sizeof *workload_names); ++i)
        if (strcmp(name, workload_names[i]) == 0)
            return i;
    return -1;
}

static int workload_rows(int kind)
{
    return kind == workload_cells || kind == workload_mixed10 ? 100000 : 1000000;
}

static int workload_columns(int kind)
{
    return kind == workload_cells || kind == workload_mixed10 ? 10 : 1;
}

/* Cell (r, c), counted from 0: 1 with its number in *number, or 0 with its text in text. */
static int workload_cell(int kind, int r, int c, double* number, char* text, size_t size)
{
    switch (kind) {
    case workload_cells:
        if (c >= 5) {
            snprintf(text, size, "item-%04d-%d", (r * 31 + c) % 1000, c);
            return 0;
        }
        *number = c % 2 ? r * 0.5 + c : (double)r * 7 + c;
        return 1;
    case workload_whole:
        *number = r;
        return 1;
    case workload_fractional:
        *number = r + 0.25;
        return 1;
    default:
        *number = r + c + (r % 2 ? 0.5 : 0);
        return 1;
    }
}

#endif

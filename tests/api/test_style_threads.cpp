/*
 * Two threads each build a document and, over 150 rounds, style a cell and a range and set row
 * heights, column widths and hidden rows, reading each styled cell back. Meanwhile a third thread
 * builds eight documents of its own, each with 50 italic cells, and saves every one. Failed checks
 * are counted in one atomic shared by all three threads. That counter is checked only after every
 * thread has joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "api_support.h"

namespace {

// Two threads style the cells, rows and columns of a document each, through scratch and
// workbook-owned style handles, while a third builds and saves a document of its own. Number
// formats, fonts and fills are registered in each workbook's own tables; nothing is shared but
// the handle registry and the last-message channel.
TEST(StyleThreads, TwoDocumentsStyledWhileAThirdSaves)
{
    constexpr int rounds = 150;
    std::atomic<int> failures = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t) {
        workers.emplace_back([t, &failures] {
            xq_document* doc = create_document();
            xq_workbook* wb = doc_get_workbook(doc);
            xq_worksheet* ws = wb_add_worksheet(wb, nullptr);
            for (int round = 1; round <= rounds; ++round) {
                xq_style* st = ws_get_cell_style(ws, round, 1);
                style_set_bold(st, round % 2);
                style_set_fill_pattern(st, XQ_PATTERN_SOLID);
                style_set_pattern_fg_color(st, encode_rgb(round, t, 0));
                style_set_border(st, XQ_BORDER_OUTLINE, XQ_BORDER_STYLE_THIN);
                // Round 3 on thread 1 gives "0.0000\" t1\"": one to five zeros, cycling with the
                // round, and a suffix naming the thread, so each thread registers its own codes.
                const std::string code = "0." + std::string(1 + round % 5, '0') + "\" t" + std::to_string(t) + "\"";
                // Ids below 164 are the built-in formats, so a custom code must come back at 164
                // or more.
                if (style_set_numfmt(st, code.c_str()) < 164)
                    ++failures;
                ws_set_num(ws, round, 1, round);
                ws_set_cell_style(ws, round, 1, st);
                ws_set_range_style(ws, round, 2, round + 1, 3, st);
                ws_set_custom_row_height(ws, round, round, 10 + round % 7, XQ_ROW_HEIGHT_POINTS);
                // Widths cycle over columns 1 to 20, so columns are set again many times per
                // thread.
                ws_set_custom_col_width(ws, round % 20 + 1, round % 20 + 1, 9, XQ_COL_WIDTH_CHARACTERS);
                ws_set_row_hidden(ws, round + 200, round + 201, 1);
                // The handle from ws_get_cell_style is released once applied; the one
                // ws_cell_style returns below is only read.
                style_release(st);
                xq_style* read = ws_cell_style(ws, round, 1);
                if (style_bold(read) != round % 2 || style_pattern_fg_color(read) != encode_rgb(round, t, 0))
                    ++failures;
                // Every 25th round also inserts a row at the top, after that round's cell has been
                // read back.
                if (round % 25 == 0 && ws_insert_row(ws, 1, 1) != 1)
                    ++failures;
            }
            doc_release(doc);
        });
    }
    workers.emplace_back([&failures] {
        for (int round = 0; round < 8; ++round) {
            xq_document* doc = create_document();
            xq_worksheet* ws = wb_add_worksheet(doc_get_workbook(doc), nullptr);
            xq_style* st = ws_cell_style(ws, 1, 1);
            style_set_italic(st, 1);
            for (int row = 1; row <= 50; ++row) {
                ws_set_num(ws, row, 1, row);
                ws_set_cell_style(ws, row, 1, st);
            }
            api_test::scratch_file file("style_threads_" + std::to_string(round) + ".xlsx");
            if (doc_save(doc, file.path().c_str()) != 1)
                ++failures;
            doc_release(doc);
        }
    });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures, 0);
}

} // namespace

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "xqcells/xqcells.h"

namespace {

// Real workbooks with rich text, formulas, names, links, comments, validations and tables.
const std::vector<std::string> workbooks = {
    "lxw-rich-strings.xlsx", "opx-names-links-comments.xlsx", "opx-formulas.xlsx",
    "real-world/dataValidationTableRange.xlsx"};

std::string fixture(const std::string& name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name;
}

// What one pass over a loaded workbook reads: a digest of every cell's kind and value, and the
// runs of its rich texts. Two passes over the same file must read the same.
std::string read_every_cell(xq_workbook* wb)
{
    std::string seen;
    for (int s = 0; s < wb_sheet_count(wb); ++s) {
        xq_worksheet* ws = wb_get_sheet(wb, s);
        int last_row = 0, last_col = 0;
        if (!ws || !ws_last_data_cell(ws, &last_row, &last_col))
            continue;
        seen += ws_name(ws);
        for (int row = 1; row <= last_row; ++row) {
            for (int col = 1; col <= last_col; ++col) {
                const int type = ws_cell_type(ws, row, col);
                seen += std::to_string(type);
                if (type == 1 || type == 4)
                    seen += std::to_string(ws_get_num(ws, row, col));
                else if (const char* text = type == 2 ? ws_get_text(ws, row, col) : nullptr)
                    seen += text;
                if (const char* formula = ws_get_formula_expr(ws, row, col))
                    seen += formula;
                if (ws_contains_richtext(ws, row, col) == 1) {
                    xq_richtext* rt = ws_get_richtext(ws, row, col);
                    for (int run = 0; rt && run < rt_segments_num(rt); ++run)
                        if (const char* text = rt_text(rt, run, nullptr))
                            seen += text;
                }
            }
        }
    }
    return seen;
}

// Edits every kind of shared state a document reaches: the string pool, the style tables, the
// name and formula registers, rich texts; then saves the result.
bool edit_and_save(xq_workbook* wb, xq_document* doc, const std::string& path, int round)
{
    xq_worksheet* ws = wb_get_sheet(wb, 0);
    if (!ws || !ws_insert_row(ws, 2, 3))
        return false;
    const std::string text = "thread text " + std::to_string(round % 50);
    if (!ws_set_text(ws, 2, 1, text.c_str()) || !ws_set_formula(ws, 3, 1, "SUM(B1:B10)*2"))
        return false;
    xq_style* style = ws_get_cell_style(ws, 1, 1);
    if (!style)
        return false;
    style_set_bold(style, round % 2);
    ws_set_cell_style(ws, 2, 1, style);
    style_release(style);
    xq_richtext* rt = wb_make_richtext(wb);
    rt_append(rt, "rich ", nullptr);
    rt_append(rt, text.c_str(), nullptr);
    const bool rich_set = ws_set_richtext(ws, 4, 1, rt) == 1;
    rt_release(rt);
    const std::string name = "StressName" + std::to_string(round);
    const std::string target = std::string("'") + ws_name(ws) + "'!$A$1:$B$2";
    return rich_set && wb_set_defined_name(wb, name.c_str(), target.c_str(), nullptr) == 1 &&
           doc_save(doc, path.c_str()) == 1;
}

// Eight threads, each loading, reading, editing, saving and releasing its own documents for a
// bounded time, so that the sanitizer builds watch the process-wide pools, registers and the
// per-document rich-text slot under real contention.
TEST(Threads, EightDocumentsLoadedEditedAndSavedAtOnce)
{
    constexpr int threads = 8;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xq_stress_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::atomic<int> failures = 0;
    std::atomic<int> rounds_done = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::vector<std::string> first_reading(workbooks.size());
            for (int round = 0; round == 0 || std::chrono::steady_clock::now() < deadline; ++round) {
                const std::size_t which = static_cast<std::size_t>(t + round) % workbooks.size();
                // A file is open in one document at a time: each thread loads its own copy.
                const std::filesystem::path copy = dir / (std::to_string(t) + "-source.xlsx");
                std::filesystem::copy_file(fixture(workbooks[which]), copy,
                                           std::filesystem::copy_options::overwrite_existing);
                xq_document* doc = load_document(copy.c_str());
                if (!doc) {
                    ++failures;
                    continue;
                }
                xq_workbook* wb = doc_get_workbook(doc);
                const std::string reading = read_every_cell(wb);
                if (first_reading[which].empty())
                    first_reading[which] = reading;
                else if (reading != first_reading[which])
                    ++failures;
                const std::string saved = (dir / (std::to_string(t) + ".xlsx")).string();
                if (!edit_and_save(wb, doc, saved, round))
                    ++failures;
                doc_release(doc);
                xq_document* again = load_document(saved.c_str());
                if (!again || wb_get_defined_name(doc_get_workbook(again), 0, nullptr) == nullptr)
                    ++failures;
                if (again)
                    doc_release(again);
                ++rounds_done;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(rounds_done, threads);
}

} // namespace

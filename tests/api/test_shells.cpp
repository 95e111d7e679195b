/*
 * Tests the C shell functions against recording spies. Each entry of shell_calls() is run with
 * handles to spy objects, and those spies write the operation they reached, the flags they got,
 * their answer and the out-flag they store into one shared spy_record. The tests then compare that
 * record with what the C name implies. The record's fields are cleared before each call, so a call
 * that reaches no operation leaves them empty. Further cases cover how flag arguments become bool,
 * how results are reduced to 1 or 0, how out-parameters are stored, and what a null or wrong-kind
 * handle returns and posts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/include/runtime_message.h"
#include "shell_calls.h"

namespace {

using namespace shell_test;

// One recording handle of each kind, all writing to one record.
struct spies {
    // Declared first so it is constructed before the spies below, which take a reference to it in
    // their initialisers.
    spy_record record;
    spy_doc doc{record};
    spy_csv csv{record};
    spy_wb wb{record};
    spy_ws ws{record};
    spy_style style{record};
    spy_rt rt{record};
    spy_td td{record};

    // The last slot, the out-flag pointer, starts null; the out-flag test sets it on its own copy.
    shell_handles handles() { return {&doc, &csv, &wb, &ws, &style, &rt, &td, nullptr}; }
};

std::string last_message()
{
    // Reads the message last posted to the process-wide runtime_message, where the shells report
    // refused handles.
    return xq::runtime_message::get().last_message();
}

// The C names whose operation is not the name without its family prefix.
const std::map<std::string, std::string> renamed = {
    {"wb_defined_name_num", "defined_mame_num"},   {"wb_get_defined_name", "get_defined_mame"},
    {"wb_get_local_name", "get_local_mame"},       {"wb_get_defined_name_expr", "get_defined_mame_expr"},
    {"ws_ws_type", "sheet_type"},                  {"ws_get_ws_state", "get_sheet_state"},
    {"ws_get_cell_style", "get_style"},            {"style_set_numfmt", "set_numfmt_code"},
    {"style_cell_locked", "locked"},               {"style_set_cell_locked", "set_locked"},
    {"style_cell_hidden", "hidden"},               {"style_set_cell_hidden", "set_hidden"},
};

// For example, "ws_set_num" gives "set_num". "ws_ws_type" is found in the table first and gives
// "sheet_type", because stripping alone would leave "ws_type".
std::string operation_of(const std::string& c_name)
{
    if (const auto found = renamed.find(c_name); found != renamed.end())
        return found->second;
    // No prefix here starts another, so the order of the list does not matter. A name with none of
    // these prefixes, such as get_delimiter, is returned whole.
    for (const char* prefix : {"doc_", "wb_", "ws_", "style_", "rt_", "td_"}) {
        if (c_name.starts_with(prefix))
            return c_name.substr(std::string(prefix).size());
    }
    return c_name;
}

// These functions take the tested value as a flag; the list's count, 27, is pinned below.
const std::vector<std::string> flag_functions = {
    "wb_set_date1904", "wb_set_a1_ref_mode", "ws_set_boolean", "ws_set_formula_boolean", "ws_set_row_hidden",
    "ws_set_col_hidden", "ws_group_rows", "ws_group_cols", "ws_set_group_summary_below",
    "ws_set_group_summary_right", "ws_set_right_to_left", "ws_set_display_gridlines", "ws_set_row_break",
    "ws_set_col_break", "ws_set_print_gridlines", "ws_set_print_headings", "ws_set_h_centered_printing",
    "ws_set_v_centered_printing", "style_set_italic", "style_set_strikeout", "style_set_bold", "style_set_wrap",
    "style_set_shrink_to_fit", "style_set_cell_locked", "style_set_cell_hidden", "td_set_display_total",
    "td_set_row_strips"};

// These functions must return exactly 1 or 0; the list's count, 76, is pinned below.
const std::vector<std::string> truth_functions = {
    "doc_save", "doc_save_to_csv", "wb_is_date1904", "wb_is_a1_ref_mode", "wb_set_active_sheet",
    "wb_set_defined_name", "wb_modify_named_style", "ws_set_name", "ws_contains_formula", "ws_contains_richtext",
    "ws_get_boolean", "ws_set_num", "ws_set_text", "ws_set_boolean", "ws_set_datetime", "ws_set_richtext",
    "ws_set_error", "ws_set_formula", "ws_set_formula_num", "ws_set_formula_string", "ws_set_formula_boolean",
    "ws_set_formula_datetime", "ws_set_formula_error", "ws_is_default_row_height", "ws_get_custom_row_height",
    "ws_is_default_col_width", "ws_get_custom_col_width", "ws_row_hidden", "ws_col_hidden", "ws_insert_row",
    "ws_delete_row", "ws_insert_col", "ws_delete_col", "ws_shift_range_down", "ws_shift_range_up",
    "ws_shift_range_right", "ws_shift_range_left", "ws_get_anchored_cell", "ws_get_absolute_coord",
    "ws_first_data_cell", "ws_last_data_cell", "ws_merged_range", "ws_merge", "ws_unmerge", "ws_delete_tabledef",
    "ws_group_summary_below", "ws_group_summary_right", "ws_add_hyperlink", "ws_delete_hyperlink",
    "ws_is_protected", "ws_protect", "ws_protect_range", "ws_set_editable_range", "ws_delete_editable_range",
    "ws_right_to_left", "ws_display_gridlines", "ws_set_row_break", "ws_set_col_break", "ws_print_gridlines",
    "ws_print_headings", "ws_h_centered_printing", "ws_v_centered_printing", "ws_set_paper",
    "style_set_numfmt_id", "style_italic", "style_strikeout", "style_bold", "style_set_border",
    "style_set_border_color", "style_wrap", "style_shrink_to_fit", "style_cell_locked", "style_cell_hidden",
    "td_set_col_name", "td_insert_col", "td_row_strips"};

TEST(Shells, EveryFunctionMakesOneCallOfItsOperation)
{
    spies s;
    const shell_handles h = s.handles();
    // Pinning the table's size makes an added or dropped entry fail here, not only in the per-name
    // checks.
    ASSERT_EQ(shell_calls().size(), 300u);
    for (const auto& [name, call] : shell_calls()) {
        s.record.operation.clear();
        // The value 1 is the generic argument passed to every shell.
        call(h, 1);
        EXPECT_EQ(s.record.operation, operation_of(name)) << name;
    }
}

TEST(Shells, FlagArgumentsAreTrueForAnyNonZeroValue)
{
    spies s;
    const shell_handles h = s.handles();
    ASSERT_EQ(flag_functions.size(), 27u);
    const std::set<std::string> flags(flag_functions.begin(), flag_functions.end());
    for (const auto& [name, call] : shell_calls()) {
        // Both 2 and -1 must read as true, not just 1, and 0 must read as false.
        for (const int value : {2, -1, 0}) {
            s.record.flags.clear();
            call(h, value);
            if (flags.contains(name))
                EXPECT_EQ(s.record.flags, std::vector<bool>{value != 0}) << name << " with " << value;
            else
                EXPECT_TRUE(s.record.flags.empty()) << name;
        }
    }
}

TEST(Shells, TruthResultsAreExactlyOneOrZero)
{
    spies s;
    const shell_handles h = s.handles();
    ASSERT_EQ(truth_functions.size(), 76u);
    for (const std::string& name : truth_functions) {
        // Checked first so that a missing name fails as an assertion instead of .at throwing.
        ASSERT_TRUE(shell_calls().contains(name)) << name;
        for (const bool answer : {true, false}) {
            // The spy returns this answer from its operation, and the shell must turn it into 1 or
            // 0.
            s.record.answer = answer;
            EXPECT_EQ(shell_calls().at(name)(h, 1), answer ? 1 : 0) << name;
        }
    }
}

TEST(Shells, FlagOutParametersStoreOneOrZeroAndSkipANullPointer)
{
    spies s;
    shell_handles h = s.handles();
    for (const char* name : {"wb_get_defined_name", "ws_row_outline_level", "ws_col_outline_level"}) {
        const auto& call = shell_calls().at(name);
        // The operation sets true, sets false, or leaves its flag alone.
        for (const auto& [written, expected] : std::vector<std::pair<int, int>>{{1, 1}, {0, 0}, {-1, 0}}) {
            // Starting at 5 shows whether the shell wrote the flag at all.
            int flag = 5;
            h.out_flag = &flag;
            // With -1 the spy leaves its flag untouched, yet the caller's flag must read 0 rather
            // than 5, so the shell stores false itself.
            s.record.out_flag = written;
            call(h, 0);
            EXPECT_EQ(flag, expected) << name << " writing " << written;
        }
        h.out_flag = nullptr;
        s.record.out_flag = 1;
        s.record.operation.clear();
        // With a null out pointer the operation is still reached, and only the store is skipped.
        call(h, 0);
        EXPECT_FALSE(s.record.operation.empty()) << name;
    }
}

TEST(Shells, RenamingATableAnswersWhetherATableCameBack)
{
    spies s;
    const shell_handles h = s.handles();
    // The spy's rename returns record.table, so pointing it at the td spy gives a table back, and
    // null gives none.
    s.record.table = &s.td;
    EXPECT_EQ(shell_calls().at("ws_set_tabledef_name")(h, 0), 1);
    s.record.table = nullptr;
    EXPECT_EQ(shell_calls().at("ws_set_tabledef_name")(h, 0), 0);
}

// Null handles, and handles of another kind in every place, reach no operation.
TEST(Shells, AnInvalidHandleGivesTheNeutralResultAndTheMessage)
{
    spies s;
    // Casting through the interface first yields the address of that interface's subobject, the
    // pointer a real handle of that kind would carry.
    const auto as = [](auto* handle) { return reinterpret_cast<std::uintptr_t>(static_cast<void*>(handle)); };
    shell_handles wrong_kind;
    // Each slot gets a live object of another interface; for example, the document slot holds the
    // workbook spy.
    wrong_kind.doc = reinterpret_cast<xq_document*>(as(static_cast<xq::iWorkbook*>(&s.wb)));
    wrong_kind.csv = reinterpret_cast<xq_csv_policy*>(as(static_cast<xq::iDocument*>(&s.doc)));
    wrong_kind.wb = reinterpret_cast<xq_workbook*>(as(static_cast<xq::iWorksheet*>(&s.ws)));
    wrong_kind.ws = reinterpret_cast<xq_worksheet*>(as(static_cast<xq::iWorkbook*>(&s.wb)));
    wrong_kind.style = reinterpret_cast<xq_style*>(as(static_cast<xq::iRichtext*>(&s.rt)));
    wrong_kind.rt = reinterpret_cast<xq_richtext*>(as(static_cast<xq::iStyle*>(&s.style)));
    wrong_kind.td = reinterpret_cast<xq_tabledef*>(as(static_cast<xq::iDocument*>(&s.doc)));
    // The default shell_handles has every pointer null.
    for (const shell_handles& h : {shell_handles{}, wrong_kind}) {
        for (const auto& [name, call] : shell_calls()) {
            // Posting "before" makes the expected message prove that this call posted it.
            xq::runtime_message::get().add_msg("before");
            s.record.operation.clear();
            const long result = call(h, 1);
            EXPECT_TRUE(result == 0 || result == -1) << name;
            EXPECT_TRUE(s.record.operation.empty()) << name;
            EXPECT_EQ(last_message(), "Invalid or released handle.") << name;
        }
    }
}

TEST(Shells, NeutralResultsOfRefusedHandles)
{
    const shell_handles none;
    // The exact neutral value of each listed name when every handle is null: -1 for these counts,
    // indexes, sizes and settings, and 0 for the rest.
    const std::vector<std::pair<std::string, long>> cases = {
        {"ws_cell_type", -1},   {"ws_get_error", -1},     {"ws_tabledef_count", -1}, {"ws_hyperlink_index", -1},
        {"wb_sheet_count", -1}, {"wb_get_active_sheet", -1}, {"style_font_size", -1}, {"style_set_numfmt", -1},
        {"rt_segments_num", -1}, {"ws_merged_num", 0},    {"ws_image_anchor_type", 0}, {"get_delimiter", 0},
        {"doc_save", 0},        {"wb_get_calc_mode", 0},  {"ws_zoom", 0},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(shell_calls().at(name)(none, 1), expected) << name;
}

} // namespace

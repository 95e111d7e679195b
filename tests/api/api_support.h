#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/include/runtime_message.h"
#include "common/include/ziputil/zip_archive.h"
#include "xqcells/xqcells.h"

namespace api_test {

// The refusal of a table or defined name that another table or defined name holds.
inline constexpr const char* name_taken = "The name is already used by a table or a defined name of the workbook.";

inline std::string last_message()
{
    return xq::runtime_message::get().last_message();
}

// The text of one entry of a saved package.
inline std::string entry_text(const std::string& path, const std::string& entry)
{
    xq::zip_archive zip;
    zip.open_zip_file(path);
    const std::vector<char> bytes = zip.read_entry(entry);
    return {bytes.begin(), bytes.end()};
}

// A cell's text and its formula, "(none)" where it has none, so that a failure shows which.
inline std::string text_at(xq_worksheet* ws, int row, int col)
{
    const char* text = ws_get_text(ws, row, col);
    return text ? text : "(none)";
}

inline std::string formula_at(xq_worksheet* ws, int row, int col)
{
    const char* text = ws_get_formula_expr(ws, row, col);
    return text ? text : "(none)";
}

inline xq_worksheet* add_worksheet(xq_document* doc)
{
    return wb_add_worksheet(doc_get_workbook(doc), nullptr);
}

// Sheet1 with table `name` over A1:B4 (Item, Amount: 10, 20, 30) and an empty Sheet2; false,
// with the reason as the last message, when any step is refused.
inline bool add_amounts_book(xq_workbook* wb, const char* name)
{
    xq_worksheet* data = wb_add_worksheet(wb, "Sheet1");
    bool made = data && wb_add_worksheet(wb, "Sheet2") && ws_set_text(data, 1, 1, "Item")
                && ws_set_text(data, 1, 2, "Amount");
    for (int row = 2; made && row <= 4; ++row)
        made = ws_set_text(data, row, 1, "item") && ws_set_num(data, row, 2, (row - 1) * 10);
    return made && ws_add_tabledef(data, name, 1, 1, 4, 2);
}

// A style handle of the workbook with no group applied, so that a cell given it gets only
// what is set on it afterwards.
inline xq_style* plain_style(xq_workbook* wb)
{
    xq_style* st = wb_make_normal_style(wb);
    style_unapply_numfmt(st);
    style_unapply_font(st);
    style_unapply_fill(st);
    style_unapply_border(st);
    style_unapply_alignment(st);
    style_unapply_protection(st);
    return st;
}

// A file path of this process's own, removed when the test ends.
class scratch_file {
public:
    explicit scratch_file(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
    {
    }
    ~scratch_file() { std::filesystem::remove(m_path); }
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;

    void write(const std::string& content) const { std::ofstream(m_path, std::ios::binary) << content; }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// The index of the workbook's sheet of that name; -1, with a failure, when it has none.
inline int sheet_at(xq_workbook* wb, std::string_view name)
{
    for (int index = 0; index < wb_sheet_count(wb); ++index)
        if (name == wb_sheet_name(wb, index))
            return index;
    ADD_FAILURE() << "no sheet " << name;
    return -1;
}

// The document saved and loaded again from a copy of its file (null when it does not load; the
// caller releases it).
inline xq_document* reloaded(xq_document* doc, const std::string& name)
{
    const scratch_file file(name + ".xlsx");
    const scratch_file copy(name + "-copy.xlsx");
    EXPECT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    std::filesystem::copy_file(file.path(), copy.path());
    return doc_load(copy.path().c_str());
}

// A document saved: the XML of its first sheet and of its workbook part, and the saved file
// loaded again (null when it does not load; the caller releases it).
struct saved_document {
    std::string sheet;
    std::string book;
    xq_document* loaded = nullptr;
};

inline saved_document save_and_load(xq_document* doc, const std::string& name)
{
    const scratch_file file(name + ".xlsx");
    EXPECT_EQ(doc_save(doc, file.path().c_str()), 1) << last_message();
    // A document answers for the file it saved last: another loads a copy.
    const scratch_file copy(name + "_copy.xlsx");
    std::filesystem::copy_file(file.path(), copy.path());
    saved_document saved;
    saved.sheet = entry_text(copy.path(), "xl/worksheets/sheet1.xml");
    saved.book = entry_text(copy.path(), "xl/workbook.xml");
    saved.loaded = load_document(copy.path().c_str());
    EXPECT_NE(saved.loaded, nullptr) << last_message();
    return saved;
}

} // namespace api_test

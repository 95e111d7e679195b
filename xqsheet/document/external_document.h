#pragma once

#include <string>
#include <string_view>

#include "xqsheet/document/xml_document.h"

namespace xq {

class xml_doc_access;

// A workbook that formulas of another document refer to, read lightly: its workbook part
// without the full load, no document properties, styles or theme, and of its sheets, tables
// and rows only those the access's registry names.
class external_document_t : public xml_document_t {
public:
    external_document_t(xml_doc_access& access, std::string file_name);
    ~external_document_t() override;

    // Reads the workbook part only (sheet names and defined names), not the sheets.
    void load_ext_workbook();
    // Reads the workbook part and the sheets the registry names.
    void load_ext_document();

    // Whether a reference names the sheet of this workbook; null counts as empty.
    bool contains_sheet(const char* sheet) const;
    // Whether a reference names the grid of that sheet of this workbook; nulls count as empty.
    bool contains_grid(const char* sheet, const char* grid) const;

    // Creates the workbook part only, once, and without the full load.
    xml_part_t* create_main_part(std::string_view relationship_type) override;

    xml_doc_access& access() const noexcept { return m_access; }
    bool workbook_only() const noexcept { return m_workbook_only; }
    bool loaded() const noexcept { return m_loaded; }

private:
    void load_();

    xml_doc_access& m_access;
    bool m_workbook_only = false;
    bool m_loaded = false;
};

} // namespace xq

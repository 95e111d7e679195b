#pragma once

#include <memory>

#include "mta/table/style/style_sheet.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/component_reader.h"

namespace xq {

// The component of the styles part: the style sheet read from it, kept until the first
// worktable read after it takes it over.
class workbook_style_t : public component_base_t {
public:
    explicit workbook_style_t(xml_part_t& part);
    ~workbook_style_t() override;

    xml::sxml::status_t assign_node_(const xml::sxml::xml_node_t* node) override;

    // The sheet the reader fills; null before the part is read and after it is delivered.
    mta::style_sheet* get_style_sheet() const noexcept { return m_style_sheet.get(); }
    // Hands the sheet over once; later calls answer null.
    std::unique_ptr<mta::style_sheet> deliver() noexcept { return std::move(m_style_sheet); }

private:
    std::unique_ptr<mta::style_sheet> m_style_sheet;
    std::unique_ptr<style_reader_t> m_reader;
};

} // namespace xq

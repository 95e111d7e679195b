#pragma once

#include <memory>

#include "mta/table/style/style_sheet.h"
#include "xqsheet/core/components/include/component_base.h"

namespace xq {

// The component of the styles part: the style sheet read from it, kept until the first
// worktable read after it takes it over.
class workbook_style_t : public component_base_t {
public:
    explicit workbook_style_t(xml_part_t& part);
    ~workbook_style_t() override;

    // The sheet the reader fills; null before the part is read and after it is delivered.
    mta::style_sheet* get_style_sheet() const noexcept { return m_style_sheet.get(); }
    // A new empty sheet for the reader to fill, in place of any sheet not delivered.
    mta::style_sheet& start_sheet__()
    {
        m_style_sheet = std::make_unique<mta::style_sheet>();
        return *m_style_sheet;
    }
    // Hands the sheet over once; later calls answer null.
    std::unique_ptr<mta::style_sheet> deliver() noexcept { return std::move(m_style_sheet); }

private:
    std::unique_ptr<mta::style_sheet> m_style_sheet;
};

} // namespace xq

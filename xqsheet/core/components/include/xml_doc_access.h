#pragma once

#include <memory>
#include <vector>

#include "mta/table/table/document_model_access.h"
#include "xqsheet/core/components/include/ext_registry.h"

namespace xq {

class xml_document_t;
class external_document_t;

// A worktable's view of the document that holds it, and the registry of the external
// references its formulas make. Keys are always named document, sheet, grid.
//
// A table of an external workbook (one loaded for a reference) answers the contains_ questions
// from the registry of the access that loads that workbook: that registry decides which sheets
// and rows the light load reads.
class xml_doc_access : public mta::document_model_access {
public:
    explicit xml_doc_access(xml_document_t& document);
    ~xml_doc_access() override;

    std::int32_t get_ref_mode() const override;
    std::string_view get_group_name(std::int32_t table_id) const override;
    std::int64_t get_sheet_position(std::int32_t table_id) const override;
    range_set_t get_table_ref_range(const coord_t& at, std::string_view table_name, mta::tabledef_item_enum item,
                                    std::string_view first_column, std::string_view second_column) const override;
    std::int32_t external_link_count() const override;
    void init() override;
    bool load_all_ext_ref() override;
    std::int32_t add_ext_key(std::string_view document, std::string_view sheet, std::string_view grid) override;
    void add_ext_ref(std::int32_t id, const range_t& range) override;
    bool contains_ext_group(std::string_view document, std::string_view sheet) const override;
    bool contains_ext_key(std::string_view document, std::string_view sheet, std::string_view grid) const override;
    bool contains_ext_range(std::string_view document, std::string_view sheet, std::string_view grid,
                            const range_t& range) const override;
    bool contains_ext_ref(std::string_view document, std::string_view sheet, std::string_view grid,
                          const coord_t& cell) const override;
    void remove_all_ext_keys() override;

    xml_document_t& document() const noexcept { return m_document; }
    const ext_registry_t& registry() const noexcept { return m_registry; }
    // The referenced workbooks loaded so far, in loading order.
    const std::vector<std::unique_ptr<external_document_t>>& external_documents() const noexcept
    {
        return m_external_documents;
    }

private:
    const ext_registry_data& deciding_data() const noexcept { return m_deciding->get_data(); }

    xml_document_t& m_document;
    ext_registry_t m_registry;
    // After the registry, so that the external documents' tables, which read it, go first.
    std::vector<std::unique_ptr<external_document_t>> m_external_documents;
    const ext_registry_t* m_deciding;
};

} // namespace xq

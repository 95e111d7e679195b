#pragma once

#include <cstdint>
#include <string>

#include "mta/table/cell/phonetic_guide.h"
#include "mta/table/cell/rich_text.h"
#include "xqsheet/core/components/include/component_reader.h"
#include "xqsheet/xml/xl_xml/assignment/shared_xml_assignment.h"

namespace xq {

class shared_string_table_t;

// Reads the strings of a shared-strings part into the process-wide pool, each under its file
// index; or, for the inline strings of a worksheet, each `is` element the worktable reader
// hands it, straight into the pool.
class assign_for_shared_string_table_t final : public shared_xml_assignment, public component_reader_t {
public:
    // The reader of a shared-strings part.
    explicit assign_for_shared_string_table_t(shared_string_table_t& table);
    // The reader of a worksheet's inline strings.
    assign_for_shared_string_table_t();
    ~assign_for_shared_string_table_t() override;

    status_t assign_node(const node_t* node) override;

    status_t assign_si(const node_t* node);
    status_t assign_si_child(const node_t* node);
    status_t assign_si_t(const node_t* node);
    status_t assign_si_r(const node_t* node);
    status_t assign_si_rPh(const node_t* node);
    status_t assign_si_phoneticPr(const node_t* node);
    status_t assign_r_child(const node_t* node);
    status_t assign_rPh_child(const node_t* node);
    status_t assign_rPr_child(const node_t* node);
    void init_rich_text_run();

    // The pool id of the last string added; -1 before the first.
    std::int32_t last_id() const noexcept { return m_last_id; }

private:
    // Whether the node is a string element: an `si` of the part, or an `is` of a cell.
    bool is_string_element_(const node_t* node) const noexcept;
    // Takes the string collected since the last one to the pool.
    void add_string_();

    // Null for inline strings, which have no file index.
    shared_string_table_t* m_table = nullptr;
    mta::xml_space_enum m_space = mta::xml_space_enum::default_;
    std::string m_text;
    mta::rich_text_run m_run;
    mta::rich_text m_rich_text;
    // The reading being read, and the string's guide so far.
    mta::phonetic_run m_phonetic_run;
    mta::phonetic_guide m_guide;
    std::int32_t m_file_index = 0;
    std::int32_t m_last_id = -1;
};

} // namespace xq

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/include/name_rules.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/file_format_enum.h"
#include "xqsheet/core/components/include/workbook_data.h"

namespace xq {

class external_document_t;
class worksheet_t;
class worktable_t;
class workbook_style_t;
class shared_string_table_t;

// The component of the workbook part: the sheet list with names, ids, states and tab order,
// the workbook settings, the links to the styles and shared-string components, and the
// defined names read from a file until the worktables exist to take them.
class workbook_t : public component_base_t {
public:
    explicit workbook_t(xml_part_t& part);
    ~workbook_t() override;

    bool after_loading__();

    // The document root sets itself; a workbook of a bare part tree has none.
    xml_document_t* get_document() const noexcept { return m_document; }
    void set_document(xml_document_t* document) noexcept { m_document = document; }
    // The referenced workbook this one is read for; null in an ordinary document.
    external_document_t* get_external_document() const noexcept { return m_external_document; }
    void set_external_document(external_document_t* document) noexcept { m_external_document = document; }
    // The external document's file name; empty in an ordinary document.
    std::string get_ext_doc_name() const;
    // The document's package format; a workbook of a bare part tree keeps its own.
    file_format_enum get_file_format() const noexcept;
    void set_file_format(file_format_enum format) noexcept;

    // Sheet list, changing. Refusals write their reason to the last-message channel.
    worksheet_t* add_worksheet(std::string_view name, std::uint64_t position);
    worksheet_t* add_worksheet(Sheet entry, std::int64_t position);
    bool rename_worksheet(std::uint64_t index, std::string_view name);
    bool delete_sheet(std::string_view name);
    bool delete_sheet(std::uint64_t index);
    // Moves the entry at index from to index to, both counting from 0; an index not below the
    // count is refused with a message. The active tab goes with the sheet it names.
    bool move_position(std::uint64_t from, std::uint64_t to);
    // The named entry to index to; false, without a message, when no entry has the name.
    bool move_position(std::string_view name, std::uint64_t to);

    // Sheet list, reading.
    std::uint64_t get_worksheet_count() const noexcept { return m_data.sheets.size(); }
    worksheet_t* get_worksheet(std::uint64_t index) const;
    worksheet_t* get_worksheet(std::string_view name) const;
    std::int64_t get_worksheet_index(const worksheet_t* worksheet) const;
    std::int64_t get_worksheet_index(std::int32_t sheet_id) const;
    // The sheet of exactly that name, else the first whose name equals it ignoring case (a loaded
    // file may hold names that differ in case only); -1 for none.
    std::int64_t get_worksheet_index(std::string_view name) const;
    std::string_view get_sheet_name(std::uint64_t index) const;
    std::string_view get_sheet_name(const worksheet_t* worksheet) const;
    std::string_view get_sheet_name(const char* relationship_id) const;
    std::string_view get_sheet_name_by_id(std::int32_t sheet_id) const;
    std::int32_t get_sheet_type(std::uint64_t index) const;
    std::int32_t get_sheet_type(std::string_view name) const;

    // Visibility.
    std::int32_t get_sheet_state(std::uint64_t index) const;
    // Hiding the last visible sheet is refused with a message; hiding the active sheet makes
    // the nearest visible sheet after it (else before it) active.
    bool set_sheet_state(std::uint64_t index, std::int32_t state);
    bool sheet_hidden(std::uint64_t index) const;

    // Active sheet.
    std::int32_t get_active_sheet_id() const;
    // A hidden sheet is refused with a message.
    bool set_active_sheet(std::int64_t index);
    worksheet_t* get_active_sheet() const;
    worktable_t* get_active_worktable() const;

    // The external workbooks in the order formulas number them [1], [2] ...: the entries read
    // with the file in its order, then the link parts no entry names. A place whose link is gone
    // stays (null), so that no formula comes to name another workbook.
    std::vector<const xml_part_t*> external_links() const;

    // Worktables across the workbook.
    worktable_t* get_any_worktable();
    const worktable_t* get_any_worktable() const;
    std::vector<worktable_t*> get_all_worktables() const;

    // Settings.
    bool is_date1904() const noexcept { return m_data.date1904; }
    void set_date1904(bool value) noexcept { m_data.date1904 = value; }
    bool is_a1_ref_mode() const noexcept { return m_data.refMode == 0; }
    void set_a1_ref_mode(bool a1) noexcept { m_data.refMode = a1 ? 0 : 1; }
    std::int32_t get_calc_mode() const noexcept { return m_data.calcMode; }
    void set_calc_mode(std::int32_t mode) noexcept { m_data.calcMode = mode; }

    // Components of the styles and shared-strings parts; null until one is attached.
    workbook_style_t* get_workbook_styles() const noexcept { return m_styles; }
    shared_string_table_t* get_shared_string_table() const noexcept { return m_shared_strings; }
    void set_workbook_styles__(workbook_style_t* styles) noexcept { m_styles = styles; }
    void set_shared_string_table__(shared_string_table_t* strings) noexcept { m_shared_strings = strings; }
    // Creates the styles part and takes its component.
    workbook_style_t* add_workbook_styles_();
    // During a load: a package holding inline strings only has no shared-strings part, yet its
    // cells need one; it is made as the after-loading step would.
    shared_string_table_t* demand_shared_string_table__();

    // Loading helpers. A sheet part is bound to the first entry that lists its relationship id.
    // The position of that entry, or -1.
    std::int64_t find_read_id__(std::string_view relationship_id) const;
    std::int32_t get_worksheet_id__(const char* relationship_id) const;
    std::int64_t match_worksheet__(worksheet_t* worksheet, const char* relationship_id);
    // A sheet that is not a worksheet keeps its part with its entry.
    void match_sheet_part__(xml_part_t& part, std::int32_t type);
    bool get_sheet_id__(const char* name, std::int32_t& sheet_id) const;
    std::int64_t get_worksheet_sn__(std::int32_t table_id) const;
    // "Sheet" followed by the first free number above the largest any such name carries.
    std::string auto_sheetname__() const;
    std::int32_t generate_sheet_id__() const;

    // Table ids are unique within a document: a new table takes one above every id loaded or
    // handed out so far. Sheets may be edited on several threads, hence the atomic.
    // Throws xqsheet_error once the largest id has been given.
    std::int32_t next_table_id();
    void note_table_id(std::int32_t id) noexcept;

    // The sheet list changed through it is indexed again at the next lookup.
    workbook_data& data() noexcept
    {
        m_places_stale = true;
        return m_data;
    }
    const workbook_data& data() const noexcept { return m_data; }
    std::vector<defined_name>& pending_defined_names() noexcept { return m_pending_defined_names; }

private:
    // Hashes the keys of the exact text indexes and the texts looked up alike.
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>()(text); }
    };
    // The position of the first entry of each relationship id, of each worksheet, of each name
    // as spelled and of each name ignoring case (as names compare): a load binds, a save numbers
    // and a deletion finds thousands of sheets with a lookup each, not a walk of the list.
    struct sheet_places_t {
        std::unordered_map<std::string, std::size_t, text_hash, std::equal_to<>> by_read_id;
        std::unordered_map<const worksheet_t*, std::size_t> by_worksheet;
        std::unordered_map<std::string, std::size_t, text_hash, std::equal_to<>> by_spelling;
        std::unordered_map<std::string, std::size_t, hash_ignoring_case, same_ignoring_case> by_name;
    };

    // The index, made again from the list when the list changed since it was made, or when
    // refresh asks it (a list changed through a reference kept from data()).
    const sheet_places_t& sheet_places__(bool refresh = false) const;
    // Takes the entry at index out of a current index; the entries after it move up by one.
    void unindex_place__(std::size_t index);
    // Pulls the active tab back into the list after a deletion.
    void clamp_active_tab__();
    // The name of the nearest worksheet before (step -1) or after (step 1) the sheet at index;
    // empty when there is none.
    std::string_view neighbour_name__(std::uint64_t index, int step) const;
    // A sheet whose relationship led to no part (an empty or unknown id, a missing entry) would
    // be a tab with nothing behind it: it is left out with a warning. Throws xqsheet_error when
    // no sheet is left.
    void drop_sheets_without_part__();
    bool apply_defined_name__(const defined_name& name);
    // Gives each external reference entry that names no link part read a link naming no
    // workbook in its place, with a warning.
    void keep_places_of_missing_links__();

    xml_document_t* m_document = nullptr;
    external_document_t* m_external_document = nullptr;
    file_format_enum m_file_format = file_format_enum::unknown;
    workbook_style_t* m_styles = nullptr;
    shared_string_table_t* m_shared_strings = nullptr;
    workbook_data m_data;
    std::vector<defined_name> m_pending_defined_names;
    std::atomic<std::int32_t> m_table_id_high{0};
    // A document is used from one thread at a time, so its lookups may make the index.
    mutable sheet_places_t m_places;
    mutable bool m_places_stale = true;
};

} // namespace xq

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mta/table/table/table.h"
#include "mta/table/utils/drawing/image/image_region.h"
#include "mta/table/utils/table_definition/auto_filter.h"
#include "xqsheet/core/components/include/component_base.h"
#include "xqsheet/core/components/include/object_records.h"
#include "xqsheet/core/components/include/sheet_level_records.h"
#include "xqsheet/core/components/include/sheet_properties.h"
#include "xqsheet/core/components/include/sheet_protection.h"
#include "xqsheet/core/components/include/table_part_index.h"

namespace xq {

class worksheet_t;
class table_definition_t;
class image_part_t;
class vml_drawing_part;

namespace mta {
struct imported_row_cells;
}

// A hyperlink as read: an external one names its target by relationship id.
struct pending_hyperlink {
    range_t range;
    std::string r_id;
    std::string display;
    std::string location;
    std::string tooltip;
};

// The sheet-level records the worktable reader fills and the part writer reads back.
struct worktable_data {
    // Hyperlinks as read, resolved against the part's relationships after loading.
    std::vector<pending_hyperlink> pending_hyperlinks;
    sheet_protection protection;
    protected_ranges editable_ranges;
    // Read from the file and kept; null until their element is read.
    std::unique_ptr<sheet_prop> properties;
    std::unique_ptr<mta::phonetic_prop> phonetic;
    std::unique_ptr<drawing_HF> drawing_hf;
    // The sheet's auto filter with its sort state; null when the sheet has none.
    std::unique_ptr<mta::auto_filter_t> autoFilter;

    // The other sheet-level elements, as read; the sort state is the sheet's own, beside the
    // auto filter's.
    std::unique_ptr<mta::sort_state_t> sort_state;
    std::vector<ole_object> ole_objects;
    std::vector<web_publish_item> web_publish_items;
    std::optional<data_validations> validations;
    std::vector<conditional_format> conditional_formats;
    std::vector<scenarios_t> scenarios;
    std::vector<cell_smart_tags> smart_tags;
    std::optional<data_consolidate> consolidate;
    std::vector<ignored_error> ignored_errors;
    std::vector<custom_prop> custom_properties;
    std::vector<Control> controls;
    // The controls element as read, or the compatibility wrapper holding it.
    std::vector<kept_sheet_element> kept_controls;
    std::vector<coord_t> cell_watches;
    range_t dimension;
    // Relationship ids as written: the drawing part, the background picture and the VML drawings
    // of the notes and of the header and footer pictures.
    std::string drawing_r_id;
    std::string picture_r_id;
    std::string legacy_drawing_r_id;
    std::string legacy_drawing_hf_r_id;
    bool full_calc_on_load = false;
};

// The component of a worktable part: the cell table of one worksheet with the records that
// belong to it.
class worktable_t : public component_base_t, public mta::Table {
public:
    explicit worktable_t(xml_part_t& part);
    ~worktable_t() override;

    void broadcast(context_t& context) const override;
    void update(context_t& context) override;
    // Binds the embedded objects to the parts they name and resolves the pending hyperlinks;
    // throws xq::opendoc_error for a relationship id that names no relationship.
    bool after_loading__();
    // Ties each loaded comment to the note shape that shows it, the first met in the sheet's
    // note drawings, so that the comment is saved with the shape as read while it stays
    // unchanged; the notes of all the drawings are numbered apart.
    void tie_note_shapes__();
    // The legacy drawings that may show notes (all but the header and footer pictures' one,
    // unless the sheet names that one for its notes too), in the order of the part's children:
    // the first is the one the sheet names for its comments.
    std::vector<const vml_drawing_part*> note_drawings() const;
    // Takes the style sheet the styles part read, when no worktable has taken it yet; without
    // a styles part the built-in sheet stays until after-loading adds the part.
    void take_read_styles__();

    void add_cells_raw__(const mta::imported_row_cells& row);
    // Cells have no external strings: the pool they would come from is never made.
    std::string get_ext_shared_string(int32_t row, int32_t col) const override;
    worksheet_t* get_worksheet__() const;

    // Tables with their table-definition parts. Refusals write their reason to the
    // last-message channel and change nothing.
    mta::tabledef_t* add_tabledef(std::string_view name, const range_t& range, const char* style_name);
    mta::tabledef_t* rename_tabledef(std::string_view old_name, std::string_view new_name);
    bool delete_tabledef(std::string_view name);
    // Gives the table called `name` the display name formulas call it by, which they follow. A
    // name equal to the former display name follows it, so that the former is free again. The
    // table's name afterwards; nothing when refused.
    std::optional<std::string> set_table_display_name(std::string_view name, std::string_view display);
    // Whether a table of any sheet of the workbook (of this sheet alone without a workbook),
    // other than `except`, has the name or the display name ignoring letter case.
    bool table_name_taken(std::string_view name, const mta::tabledef_t* except) const;
    // The name rules, and no other table or defined name of the workbook called so; else the
    // reason as the last message.
    bool table_name_allowed(std::string_view name, const mta::tabledef_t* except) const;
    // Told the name of every table the sheet loses, after its part has gone with it, so that
    // whoever holds something for the table lets go of it. One watcher at a time; empty for none.
    void set_table_drop_watcher(std::function<void(std::string_view name)> watcher);
    std::string_view get_group_name__() const;

    // Sheet protection and editable ranges. Refusals write their reason to the last-message
    // channel and change nothing.
    bool protect(protect_items_enum items, const char* password);
    // Locks every cell again and drops the protection; editable ranges stay.
    void unprotect();
    bool is_protected() const noexcept { return m_data.protection.sheet; }
    // Locks only the range and protects the sheet without a password.
    bool protect_range(const range_t& range);
    bool set_editable_range(const range_t& range);
    int editable_range_count() const noexcept { return static_cast<int>(m_data.editable_ranges.size()); }
    // The name stays valid until the editable ranges change; null for a bad index.
    const char* get_editable_range(int index, int* first_row, int* first_col, int* last_row, int* last_col) const;
    bool delete_editable_range(int index);
    // "Range " followed by the first free number above the largest any such name carries.
    std::string generate_allowing_edit_range_name__() const;

    // Pictures, placed through the workbook's image manager and carried by image parts: below
    // the drawing part for anchored pictures, below this part for the background. Each adder
    // answers the new image id, or the manager's failure value (at most 0, its reason the last
    // message) and then changes no part. A given image part shows the new image; without one a
    // new image part holds a copy of the bytes. Rows and columns count from 1, offsets are EMU,
    // sizes and positions pixels.
    image_id_t add_image_with_two_cells(mta::image::edit_as_enum edit, std::string_view file, int32_t from_row,
                                        int32_t from_col, int32_t to_row, int32_t to_col, int64_t from_row_off,
                                        int64_t from_col_off, int64_t to_row_off, int64_t to_col_off,
                                        image_part_t* image_part);
    image_id_t add_mem_image_with_two_cells(mta::image::edit_as_enum edit, const void* bytes, uint32_t size,
                                            int32_t from_row, int32_t from_col, int32_t to_row, int32_t to_col,
                                            int64_t from_row_off, int64_t from_col_off, int64_t to_row_off,
                                            int64_t to_col_off, image_part_t* image_part);
    // The same for a picture of a drawing being read: only the image manager places it, since
    // the image part holding the bytes records the id itself; no part is touched.
    image_id_t add_xml_mem_image_with_two_cells(mta::image::edit_as_enum edit, const void* bytes, uint32_t size,
                                                int32_t from_row, int32_t from_col, int32_t to_row, int32_t to_col,
                                                int64_t from_row_off, int64_t from_col_off, int64_t to_row_off,
                                                int64_t to_col_off, image_part_t* image_part);
    image_id_t add_image_with_one_cell(std::string_view file, int32_t row, int32_t col, int32_t width,
                                       int32_t height, double scale, int64_t row_off, int64_t col_off,
                                       image_part_t* image_part);
    image_id_t add_mem_image_with_one_cell(const void* bytes, uint32_t size, int32_t row, int32_t col, int32_t width,
                                           int32_t height, double scale, int64_t row_off, int64_t col_off,
                                           image_part_t* image_part);
    image_id_t add_absolute_image(std::string_view file, int32_t x, int32_t y, int32_t width, int32_t height,
                                  double scale, image_part_t* image_part);
    image_id_t add_mem_absolute_image(const void* bytes, uint32_t size, int32_t x, int32_t y, int32_t width,
                                      int32_t height, double scale, image_part_t* image_part);
    // The background's image id, or -1; a second background reuses the image part. The flag
    // has no effect.
    image_id_t set_background_picture(std::string_view file, bool flag);
    image_id_t set_background_picture(const void* bytes, uint32_t size, bool flag);
    // Each does nothing when there is nothing to remove.
    void remove_background();
    void remove_image_by_id(image_id_t id);
    void remove_image_by_index(uint64_t index);
    xml_part_t* create_drawings_part_if_not_exists__();
    image_part_t* create_bg_image_part_if_not_exists__();
    // Copies the placed picture into the image part, which then shows it alone.
    void set_bg_image_part__(image_part_t& part, image_id_t id);

    worktable_data& data() noexcept { return m_data; }
    const worktable_data& data() const noexcept { return m_data; }

protected:
    // Validations, conditional formats, the filter and sort ranges, editable ranges and page
    // breaks: formulas through the visitor, ranges with the sheet's own edit.
    void rewrite_feature_references_(const mta::formula::reference_visitor& visit,
                                     const mta::line_edit_t* edit) override;

public:
    // The index of the worktable's table parts by name, which the parts keep themselves in.
    std::weak_ptr<table_part_index> table_parts() const { return m_table_parts; }

private:
    // The part of the table of that name among the worktable's children, or null.
    table_definition_t* find_table_part_(std::string_view name) const;
    // The table's part goes, and with it the slicer caches filtering the table (by its id).
    void table_dropped_(std::string_view name, std::int32_t id);
    // The query the table shows follows its column edit.
    void table_columns_changed_(std::string_view name, mta::tabledef_t& table, const mta::column_change_t& change);
    // Files a newly placed image with its image part; passes a failure value through.
    image_id_t record_image_(image_id_t id, image_part_t* image_part);
    image_id_t record_background_(image_id_t id);

    worktable_data m_data;
    std::function<void(std::string_view name)> m_table_drop_watcher;
    std::shared_ptr<table_part_index> m_table_parts = std::make_shared<table_part_index>();
};

} // namespace xq

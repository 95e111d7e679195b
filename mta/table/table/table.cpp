/*
 * Implements the worktable's lifetime, its lookups across the workbook and its coordinate checks.
 * Construction lays the line attributes, outlines and size trees over the sheet's full limits,
 * while m_rows and m_cols alone bound the valid cells; the copy refills a fresh column container
 * column by column. Registration with the static registry gives the table its id and workbook
 * group, and until then the workbook lookups answer null or fall back to the table's own
 * definitions. Each manager getter prefers the table's own manager, else the shared pointer, which
 * may also be null.
 */
#include "mta/table/table/table.h"

#include <algorithm>

#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "mta/table/cell/shared_strings.h"
#include "mta/table/defined_names.h"
#include "mta/table/formula_model/formula_model_context.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/style/style_manager.h"
#include "mta/table/table/column_container.h"
#include "mta/table/table/document_model_access.h"
#include "mta/table/table/table_name_index.h"
#include "mta/table/table_combiner.h"
#include "mta/table/utils/drawing/image/table_image.h"

namespace xq::mta {

// Built in this order at load: the registry before the pool.
table_registry_t Table::m_registry;
shared_strings_t Table::m_shared_strings;

namespace {

// The number of rows the sheet allows, inclusive of both limits: a first row of 1 and a last of 10
// give 10. It sizes the row capacity of every column container built here.
int32_t sheet_rows()
{
    return Limits::get().last_row - Limits::get().first_row + 1;
}

} // namespace

size_t Table::metadata_key_hash::operator()(const metadata_key& key) const noexcept
{
    // Each coordinate is sign-extended to 64 bits and folded into the seed in the manner of
    // Boost's hash_combine, row first, so the order of row and column matters to the result.
    uint64_t seed = 0;
    for (const int32_t v : {key.row, key.col})
        seed ^= static_cast<uint64_t>(static_cast<int64_t>(v)) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    return seed;
}

// m_context is declared, and so built, before m_formula_model, which takes it by reference;
// reordering those members would hand the model an unbuilt context.
Table::Table(const Rect<int64_t>& rect, int32_t rows, int32_t cols)
    : m_rows(rows),
      m_cols(cols),
      m_row_attrs(Limits::get().first_row, Limits::get().last_row, {}),
      m_col_attrs(Limits::get().first_col, Limits::get().last_col, {}),
      m_rect(rect),
      m_cursor(Limits::get().first_row, Limits::get().first_col),
      m_row_outline(Limits::get().first_row, Limits::get().last_row, true),
      m_col_outline(Limits::get().first_col, Limits::get().last_col, false),
      m_merges(*this),
      m_comments(*this),
      m_tabledefs(*this),
      m_hyperlinks(*this),
      m_style_manager(std::make_unique<style_manager_t>()),
      m_name_manager(std::make_unique<defined_name_manager>()),
      m_image_manager(std::make_unique<image::table_image_manager>()),
      m_context(std::make_unique<formula::formula_model_context>(*this)),
      m_formula_model(std::make_unique<formula::table_formula_model>(*m_context)),
      m_columns(std::make_unique<column_container>(*this, sheet_rows(), 1)),
      m_row_heights(Limits::get().first_row, Limits::get().last_row),
      m_col_widths(Limits::get().first_col, Limits::get().last_col)
{
}

// The cursor restarts at the first cell; the rectangle, name, id and registration are not taken
// over, so the copy stays unregistered until Register is called.
Table::Table(const Table& other)
    : m_rows(other.m_rows),
      m_cols(other.m_cols),
      m_row_attrs(other.m_row_attrs),
      m_col_attrs(other.m_col_attrs),
      m_cursor(Limits::get().first_row, Limits::get().first_col),
      m_row_outline(other.m_row_outline),
      m_col_outline(other.m_col_outline),
      m_merges(*this),
      m_comments(*this),
      m_tabledefs(*this),
      m_hyperlinks(*this, other.m_hyperlinks),
      m_context(std::make_unique<formula::formula_model_context>(*this)),
      m_formula_model(std::make_unique<formula::table_formula_model>(*m_context)),
      m_columns(std::make_unique<column_container>(*this, sheet_rows(), 1)),
      m_default_row_height(other.m_default_row_height),
      m_default_col_width(other.m_default_col_width),
      m_row_heights(Limits::get().first_row, Limits::get().last_row),
      m_col_widths(Limits::get().first_col, Limits::get().last_col)
{
    // Copied directly: may_refer_ would only set the flag here, since the copy is not registered
    // and nothing is noted with the registry.
    m_may_refer = other.m_may_refer;
    // Column by column, so that every copied column belongs to this table.
    m_columns->copy_columns_of(*other.m_columns);
}

// The members go in reverse order: the columns, whose formula cells refer to the context, first.
Table::~Table()
{
    // Only a registered table holds an entry in the static registry, so only it is removed, by its
    // id.
    if (m_registered)
        m_registry.Unregister(m_id);
}

// The base table answers every cell with an empty text; both coordinates are ignored.
std::string Table::get_ext_shared_string(int32_t, int32_t) const
{
    return {};
}

void Table::Register(int32_t sheet_key, int32_t group_key)
{
    m_registry.Register(*this, sheet_key, group_key);
}

void Table::may_refer_()
{
    // Only the first call does anything; later calls return at once, so the registry hears of a
    // table at most once from here.
    if (m_may_refer)
        return;
    m_may_refer = true;
    if (m_registered)
        m_registry.note_referring(m_id);
}

void Table::Register_(bool flag)
{
    // The flag becomes sheet key 1 or 0; the group key is always 0.
    Register(flag ? 1 : 0, 0);
}

Table* Table::get_table(int32_t id)
{
    // An unregistered table keeps id 0, so no id of 0 or below reaches the registry.
    return id <= 0 ? nullptr : m_registry.get_table(id);
}

Table* Table::get_workbook_table(int32_t id) const
{
    return !m_registered || id <= 0 ? nullptr : m_registry.get_table(id, m_group_key);
}

Table* Table::get_workbook_table(std::string_view name) const
{
    return m_registered ? m_registry.get_table(name, m_group_key) : nullptr;
}

const tabledef_t* Table::workbook_tabledef(std::string_view name) const
{
    // Unregistered, only this table's own definitions are searched.
    if (!m_registered)
        return m_tabledefs.called(name);
    // The exact spelling on any sheet wins over another case on an earlier one.
    const tabledef_t* other_case = nullptr;
    // Example: sheet 1 holds "sales" and sheet 2 holds "Sales"; asking for "Sales" records sheet
    // 1's definition as other_case, then returns sheet 2's exact match.
    for (const Table* table : m_registry.get_tables(m_group_key)) {
        const tabledef_t* def = table->m_tabledefs.called(name);
        if (def && def->get_display_name() == name)
            return def;
        if (!other_case)
            other_case = def;
    }
    return other_case;
}

bool Table::calls_table(std::string_view name) const
{
    // A walk over the workbook's formulas knows the passing names too.
    return m_walk_names ? m_walk_names->calls(name) : workbook_tabledef(name) != nullptr;
}

bool Table::table_before_name(std::string_view name, const defined_name_key& found) const
{
    const defined_name_manager* names = get_defined_name_manager();
    // When the manager's spells accepts the found key, the defined name keeps precedence and no
    // table is consulted.
    if (names && names->spells(found))
        return false;
    if (m_walk_names)
        return m_walk_names->spells(name);
    // Outside a walk, only a table definition of exactly this display name comes before the
    // defined name.
    const tabledef_t* table = workbook_tabledef(name);
    return table && table->get_display_name() == name;
}

Table* Table::get_table(std::string_view name)
{
    return m_registry.get_table(name);
}

bool Table::get_table_id(int32_t& id, std::string_view name, std::string_view sheet, std::string_view file) const
{
    if (file.empty()) {
        // A sheet name finds its table among the workbook's by the table's name: the table of
        // exactly that spelling, else one equal to it ignoring letter case as readers take it. A
        // name no table answers to is taken for this table's own, as an unregistered table takes any.
        id = m_id;
        // An empty sheet name, or one no table of the workbook answers to, leaves the own id in
        // place; an unregistered table always keeps its own.
        if (const Table* table = sheet.empty() ? nullptr : get_workbook_table(sheet))
            id = table->get_id();
        return true;
    }
    // An external reference without document access fails, leaving id unchanged.
    if (!m_doc_access)
        return false;
    id = m_doc_access->add_ext_key(file, sheet, name);
    return true;
}

style_manager_t* Table::get_style_manager()
{
    return m_style_manager ? m_style_manager.get() : m_shared_style_manager;
}

const style_manager_t* Table::get_style_manager() const
{
    return m_style_manager ? m_style_manager.get() : m_shared_style_manager;
}

defined_name_manager* Table::get_defined_name_manager()
{
    return m_name_manager ? m_name_manager.get() : m_shared_name_manager;
}

const defined_name_manager* Table::get_defined_name_manager() const
{
    return m_name_manager ? m_name_manager.get() : m_shared_name_manager;
}

image::table_image_manager* Table::get_image_manager()
{
    return m_image_manager ? m_image_manager.get() : m_shared_image_manager;
}

const image::table_image_manager* Table::get_image_manager() const
{
    return m_image_manager ? m_image_manager.get() : m_shared_image_manager;
}

void Table::set_doc_model_access(document_model_access* access)
{
    // reset deletes any former access object before taking the new one.
    m_doc_access.reset(access);
}

std::string_view Table::get_group_name() const
{
    return m_doc_access->get_group_name(m_id);
}

int32_t Table::formula_ref_mode() const
{
    // The document access's mode, when set, overrides the table's own m_ref_mode, which starts at
    // 1.
    return m_doc_access ? m_doc_access->get_ref_mode() : m_ref_mode;
}

bool Table::valid_row(int64_t row) const
{
    // Taken in 64 bits so first + m_rows cannot overflow; with a first row of 1 and 3 rows, rows 1
    // to 3 pass and 4 fails.
    const int64_t first = Limits::get().first_row;
    return row >= first && row < first + m_rows;
}

bool Table::valid_col(int64_t col) const
{
    const int64_t first = Limits::get().first_col;
    return col >= first && col < first + m_cols;
}

range_t Table::extent() const
{
    const Limits& limits = Limits::get();
    return range_t(limits.first_row, limits.first_col, last_row(), last_col());
}

bool Table::valid_range(const range_t& range) const
{
    // Only the two corners are checked; a range whose first corner lies after its last still
    // passes.
    return valid_coord(range.first.row, range.first.col) && valid_coord(range.last.row, range.last.col);
}

void Table::set_cur_rc(int32_t row, int32_t col)
{
    if (!valid_coord(row, col))
        return;
    m_cursor.row = row;
    m_cursor.col = col;
}

Table::cell_location Table::locate_cell(const Point<int64_t>& point)
{
    cell_location at{};
    // A zero offset skips the traversal, leaving the value-initialized result for that axis.
    if (point.y != 0)
        at.row = m_row_heights.traversed(m_default_row_height, point.y);
    if (point.x != 0)
        at.col = m_col_widths.traversed(m_default_col_width, point.x);
    return at;
}

Column& Table::create_column_if_not_exists(int32_t col)
{
    // The lock serializes growth of the container; lock_guard releases it when the range check
    // throws.
    std::lock_guard lock(m_mutex);
    if (!Limits::get().valid_col(col))
        throw mta_error("fatal error: column out of range.");
    // The container only grows here: with 3 columns, asking for column 5 resizes it to 5, and
    // asking for column 2 changes nothing.
    if (m_columns->size() < static_cast<std::size_t>(col))
        m_columns->resize(static_cast<unsigned long>(col));
    return *m_columns->get_column(col);
}

void Table::resize_columns_()
{
    // value_or(1) keeps one column when no column holds data.
    m_columns->resize(static_cast<unsigned long>(m_columns->last_data_col(0, 0).value_or(1)));
}

void Table::set_name(std::string_view name)
{
    if (name.empty())
        return;
    m_name = name;
    // The registry's name index is updated only for a registered table.
    if (m_registered)
        m_registry.set_name__(m_id, name);
}

void Table::set_rect(const Rect<int64_t>& rect)
{
    m_rect = rect;
    init_();
}

std::shared_ptr<Table> Table::combine(const std::vector<Table*>& tables)
{
    tools::table_combiner combiner;
    for (const Table* table : tables) {
        const Rect<int64_t>& r = table->m_rect;
        // Rectangles become inclusive corners: left 10 and width 5 give columns 10 to 14, and the
        // same for top and height.
        combiner.add({r.left, r.top, r.left + r.width - 1, r.top + r.height - 1}, {table->m_rect_tag, table});
    }
    return combiner.combine();
}

} // namespace xq::mta

/*
 * Resets and validates one workbook's style sheet. check throws mta_error through refuse at the
 * first id that points outside its list, with a message naming the list, entry, field and bound.
 * init empties every list.
 */
#include "mta/table/style/style_sheet.h"

#include <string>

#include "common/include/general_error.h"

namespace xq::mta {

namespace {

[[noreturn]] void refuse(const std::string& what)
{
    throw mta_error("Invalid style sheet: " + what + ".");
}

// The negative test comes first, so the size_t cast only sees non-negative ids; an empty target
// list refuses every id, 0 included.
void check_id(const char* list, size_t entry, const char* field, int32_t id, size_t size, const char* target)
{
    if (id < 0 || static_cast<size_t>(id) >= size)
        refuse(std::string(list) + " entry " + std::to_string(entry) + " has " + field + " " + std::to_string(id) +
               " but there are " + std::to_string(size) + " " + target);
}

} // namespace

void style_sheet::init()
{
    indexedColors.clear();
    mruColors.clear();
    numFmts = num_fmt_t();
    fonts.clear();
    borders.clear();
    fills.clear();
    cellStyleXfs.clear();
    cellXfs.clear();
    cellStyles.clear();
    dxfs.clear();
    defaultTableStyle.clear();
    defaultPivotStyle.clear();
    tableStyles.clear();
}

// Ids under first_custom_id go to the built-in table, and all others go to the sheet's own custom
// codes.
std::string_view style_sheet::numfmt_code(int32_t id) const
{
    if (id < num_fmt_t::first_custom_id)
        return num_fmt_t::get_builtin_numfmt_code(id);
    return numFmts.get(id);
}

void style_sheet::check() const
{
    if (fonts.empty())
        refuse("there is no font");
    if (cellStyleXfs.empty())
        refuse("there is no cell style format");
    if (cellXfs.empty())
        refuse("there is no cell format");
    // A limit of 65,535 formats gives ids 0 to 65,534, which keeps 0xffff free for
    // invalid_style_id.
    if (cellXfs.size() > max_cell_formats)
        refuse(std::to_string(cellXfs.size()) + " cell formats, more than 65,535");
    for (const auto& [list, xfs] : {std::pair{"cellStyleXfs", &cellStyleXfs}, {"cellXfs", &cellXfs}}) {
        for (size_t i = 0; i < xfs->size(); ++i) {
            const xf_t& x = (*xfs)[i];
            check_id(list, i, "fontId", x.fontId, fonts.size(), "fonts");
            check_id(list, i, "fillId", x.fillId, fills.size(), "fills");
            check_id(list, i, "borderId", x.borderId, borders.size(), "borders");
            // The parent xfId of both lists is checked against cellStyleXfs, the parent of a style
            // format included.
            check_id(list, i, "xfId", x.xfId, cellStyleXfs.size(), "cell style formats");
            if (numfmt_code(x.numFmtId).empty())
                refuse(std::string(list) + " entry " + std::to_string(i) + " has numFmtId " +
                       std::to_string(x.numFmtId) + ", which names no number format");
        }
    }
    for (const auto& [name, style] : cellStyles) {
        if (style.xfId < 0 || static_cast<size_t>(style.xfId) >= cellStyleXfs.size())
            refuse("the cell style \"" + name + "\" has xfId " + std::to_string(style.xfId) + " but there are " +
                   std::to_string(cellStyleXfs.size()) + " cell style formats");
    }
}

} // namespace xq::mta

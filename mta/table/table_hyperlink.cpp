/*
 * Keeps a table's hyperlinks as a vector of records, each a cell range with its target texts, read
 * and edited by position. add and erase also put the link look on the covered cells or take it off
 * through restyle__; add_link__ alone stores a record without touching any style. follow moves
 * links with row and column shifts and drops those whose cells are gone, and rewrite_locations
 * edits internal targets in place. Whether a target is internal is decided by parsing it with the
 * table's formula model.
 */
#include "mta/table/table_hyperlink.h"

#include "common/include/runtime_message.h"
#include "mta/formula/opcode.h"
#include "mta/formula/reference_shift.h"
#include "mta/table/formula_model/table_formula_model.h"
#include "mta/table/table/table.h"

namespace xq::mta {

table_hyperlink_manager::table_hyperlink_manager(Table& table) : m_table(table) {}

// The copy belongs to the given table: the link records are copied, and the table reference is the
// new one.
table_hyperlink_manager::table_hyperlink_manager(Table& table, const table_hyperlink_manager& other)
    : m_table(table), m_links(other.m_links)
{
}

// The links pass to the given table, and other is left with none whatever the moved-from vector
// would hold.
table_hyperlink_manager::table_hyperlink_manager(Table& table, table_hyperlink_manager&& other)
    : m_table(table), m_links(std::move(other.m_links))
{
    other.m_links.clear();
}

bool table_hyperlink_manager::add_link__(const range_t& range, std::string_view location, bool detect, bool external)
{
    // An invalid range stores nothing and answers false, so add then restyles nothing.
    if (!m_table.valid_range(range))
        return false;
    if (detect && !location.empty() && location.front() == '#') {
        // A fragment names a place in this workbook; the file keeps the place without the "#".
        location.remove_prefix(1);
        external = false;
    } else if (detect) {
        // Any other location, the empty one included, is probed with the formula parser.
        external = !internal_target__(location);
    }
    // Internal links keep an empty external text, which is_external and rewrite_locations test
    // for.
    m_links.push_back({range, external ? "yes" : "", {}, std::string(location), {}, {}, false});
    return true;
}

bool table_hyperlink_manager::add(const range_t& range, std::string_view location)
{
    if (!add_link__(range, location, true, true))
        return false;
    restyle__(range, true);
    return true;
}

void table_hyperlink_manager::erase(uint64_t index)
{
    if (index >= m_links.size())
        return;
    // The range is copied before erasing, as its element is gone afterwards; later links move down
    // one index, and the look comes off only once the link itself is removed.
    const range_t range = m_links[index].range;
    m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(index));
    restyle__(range, false);
}

void table_hyperlink_manager::follow(const formula::line_shift_t& shift)
{
    // follow_range moves the range in place and answers false when none of it survives; those
    // links are removed.
    std::erase_if(m_links, [&](Hyperlink& link) { return !formula::follow_range(link.range, shift); });
}

void table_hyperlink_manager::rewrite_locations(
    const std::function<std::optional<std::string>(std::string_view)>& rewrite)
{
    // External links are skipped, and a rewrite answering nothing leaves the location as it was.
    for (Hyperlink& link : m_links)
        if (link.external.empty())
            if (std::optional<std::string> location = rewrite(link.location))
                link.location = std::move(*location);
}

bool table_hyperlink_manager::internal_target__(std::string_view location) const
{
    // Only a probe: a web address the parser refuses is an external target, not a fault, so the
    // parser's message does not stay behind as the call's last message.
    const std::string kept = runtime_message::get().last_message();
    const std::vector<formula::token_t> tokens =
        m_table.get_formula_model_()->parse_formula_expr(coord_t(0, 1, 1), location, false);
    // Adding the kept message again makes it the last one, covering whatever the parse reported.
    runtime_message::get().add_msg(std::string(kept));
    // An expression of several tokens counts as external, even when it holds a reference.
    if (tokens.size() != 1)
        return false;
    const formula::opcode_t op = tokens.front().opcode;
    return op == formula::opcode_t::ref || op == formula::opcode_t::range || op == formula::opcode_t::defined_name;
}

range_t table_hyperlink_manager::get_range(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? link->range : range_t();
}

std::string_view table_hyperlink_manager::location(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->location) : std::string_view();
}

std::string_view table_hyperlink_manager::display(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->display) : std::string_view();
}

std::string_view table_hyperlink_manager::tooltip(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->tooltip) : std::string_view();
}

std::string_view table_hyperlink_manager::fragment(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link ? std::string_view(link->fragment) : std::string_view();
}

bool table_hyperlink_manager::is_external(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link && !link->external.empty();
}

bool table_hyperlink_manager::target_as_read(uint64_t index) const
{
    const Hyperlink* link = at_(index);
    return link && link->target_as_read;
}

void table_hyperlink_manager::keep_target_as_read(uint64_t index)
{
    if (index < m_links.size())
        m_links[index].target_as_read = true;
}

void table_hyperlink_manager::set_display(uint64_t index, std::string_view text)
{
    if (index < m_links.size())
        m_links[index].display = text;
}

void table_hyperlink_manager::set_tooltip(uint64_t index, std::string_view text)
{
    if (index < m_links.size())
        m_links[index].tooltip = text;
}

void table_hyperlink_manager::set_fragment(uint64_t index, std::string_view text)
{
    if (index < m_links.size())
        m_links[index].fragment = text;
}

} // namespace xq::mta

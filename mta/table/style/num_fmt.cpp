/*
 * Keeps one workbook's custom number format codes and answers whether a code shows a date or time
 * for a given value. Each custom code sits in a deque slot, and its id is 164 plus the slot's
 * position; a map from the code's text to its id and slimmed, parsed sections serves look-ups by
 * code. Erasing empties a slot and lists it as free, and add reuses the lowest free slot before
 * growing the deque. Built-in codes come from static tables that this class only reads, and add
 * and is_datetime look there before the custom map.
 */
#include "mta/table/style/num_fmt.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <unordered_map>

#include "common/include/runtime_message.h"
#include "mta/table/style/builtin_numfmt.h"
#include "number_format/number_format.h"

namespace xq::mta {

struct num_fmt_t::impl {
    struct map_entry {
        int32_t id;
        numfmt::section_list sections;
    };

    // A deque keeps every stored text in place when slots are added, so the map's keys stay valid.
    std::deque<std::string> slots;
    // Keys are views into slots, never into a caller's string, so a key lives exactly as long as
    // its slot text.
    std::unordered_map<std::string_view, map_entry> map;
    // Ordered, so add reuses the lowest free slot first.
    std::set<int32_t> free_slots;
};

namespace {

// Which of `count` sections shows the value when no condition decides.
size_t section_for_value(size_t count, double value)
{
    // Two sections: non-negative values take the first, negative ones the second; -3 picks 1.
    if (count == 2)
        return value >= 0 ? 0 : 1;
    // Three or four sections: positive 0, negative 1, zero 2; 0.0 with three sections picks 2.
    if (count == 3 || count == 4)
        return value > 0 ? 0 : value < 0 ? 1 : 2;
    return 0;
}

size_t character_count(std::string_view code)
{
    return static_cast<size_t>(std::count_if(code.begin(), code.end(), [](char c) {
        // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", two bytes, counts
        // as one character.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// What is_datetime reads of each section: its kind, condition and format type. The tokens cost
// far more than the code's text, so they are not kept.
numfmt::section_list slim_sections(numfmt::section_list sections)
{
    for (numfmt::section_t& section : sections) {
        section.international.reset();
        section.dbnum_switch.reset();
        section.color.reset();
        if (section.rule)
            section.rule = std::make_unique<numfmt::rule_base_t>(section.rule->type, numfmt::token_list{});
    }
    sections.shrink_to_fit();
    return sections;
}

numfmt::format_type builtin_type(const fmtcode_section_types& record, double value)
{
    // The types array is padded with empty; the sections in use run up to the first empty, so
    // {number, date, empty, ...} gives a count of 2.
    const auto used = std::find(record.types.begin(), record.types.end(), numfmt::format_type::empty);
    const auto count = static_cast<size_t>(used - record.types.begin());
    if (count == 0)
        return numfmt::format_type::none;
    return record.types[section_for_value(count, value)];
}

} // namespace

// Move operations are defaulted here, where impl is a complete type, as unique_ptr needs.
num_fmt_t::num_fmt_t() : m_impl(std::make_unique<impl>()) {}
num_fmt_t::~num_fmt_t() = default;
num_fmt_t::num_fmt_t(num_fmt_t&&) noexcept = default;
num_fmt_t& num_fmt_t::operator=(num_fmt_t&&) noexcept = default;

std::string_view num_fmt_t::get_builtin_numfmt_code(int32_t id)
{
    if (id < 0 || id >= builtin_numfmt_count)
        return {};
    return builtin_numfmt_codes()[static_cast<size_t>(id)];
}

numfmt::format_type num_fmt_t::get_builtin_numfmt_type(int32_t id, double value)
{
    const std::string_view code = get_builtin_numfmt_code(id);
    if (code.empty())
        return numfmt::format_type::none;
    // at raises std::out_of_range when a built-in code is missing from the section-type table.
    return builtin_type(builtin_numfmt_code_section_types().at(code), value);
}

int32_t num_fmt_t::get_builtin_numfmt_id(std::string_view code)
{
    const auto& map = builtin_numfmt_code_id_map();
    const auto it = map.find(code);
    return it == map.end() ? -1 : it->second;
}

size_t num_fmt_t::size() const
{
    return m_impl->map.size();
}

std::string_view num_fmt_t::get(int32_t id) const
{
    // Computed in 64 bits so an id near INT32_MIN cannot overflow; id 164 is slot 0, and an erased
    // slot gives an empty view.
    const int64_t slot = static_cast<int64_t>(id) - first_custom_id;
    if (slot < 0 || slot >= static_cast<int64_t>(m_impl->slots.size()))
        return {};
    return m_impl->slots[static_cast<size_t>(slot)];
}

int32_t num_fmt_t::get(std::string_view code) const
{
    // Only custom codes are in the map, so a built-in code gives -1 here.
    const auto it = m_impl->map.find(code);
    return it == m_impl->map.end() ? -1 : it->second.id;
}

std::vector<std::pair<int32_t, std::string_view>> num_fmt_t::sorted_numfmts() const
{
    std::vector<std::pair<int32_t, std::string_view>> result;
    result.reserve(m_impl->map.size());
    for (const auto& [code, entry] : m_impl->map)
        result.emplace_back(entry.id, code);
    // Pairs sort by id first, and ids are unique, so the order is by id.
    std::sort(result.begin(), result.end());
    return result;
}

bool num_fmt_t::is_datetime(std::string_view code, double value) const
{
    // Most numbers read carry the General format, which is no date: answered before any look-up.
    if (code == "General")
        return false;
    const auto& builtins = builtin_numfmt_code_section_types();
    if (const auto it = builtins.find(code); it != builtins.end())
        return numfmt::shows_date_or_time(builtin_type(it->second, value));

    // A code that is neither built-in nor stored here is not a date.
    const auto it = m_impl->map.find(code);
    if (it == m_impl->map.end() || it->second.sections.empty())
        return false;
    const numfmt::section_list& sections = it->second.sections;
    const numfmt::section_t* picked = &sections.front();
    // A first section of text kind decides alone; otherwise a matching condition wins, and without
    // one the section is chosen by the sign of the value.
    if (picked->kind != numfmt::section_kind::text) {
        picked = numfmt::find_section_by_condition(sections, value);
        if (!picked)
            picked = &sections[section_for_value(sections.size(), value)];
    }
    return numfmt::shows_date_or_time(picked->rule->type);
}

void num_fmt_t::erase(int32_t id)
{
    const int64_t slot = static_cast<int64_t>(id) - first_custom_id;
    if (slot < 0 || slot >= static_cast<int64_t>(m_impl->slots.size()))
        return;
    std::string& text = m_impl->slots[static_cast<size_t>(slot)];
    // An erased slot is already on the free list; listing it twice would hand it to two codes.
    if (text.empty())
        return;
    // The map entry goes before the text is cleared, since its key views the text; erasing
    // afterwards would look up an empty code.
    m_impl->map.erase(text);
    text.clear();
    m_impl->free_slots.insert(static_cast<int32_t>(slot));
}

int32_t num_fmt_t::add(std::string_view code)
{
    if (code.empty()) {
        runtime_message::get().add_msg("Number format code cannot be empty.");
        return -1;
    }
    // Built-in and stored codes are found before the length check, so a known code is never
    // refused for its length.
    if (const int32_t builtin = get_builtin_numfmt_id(code); builtin >= 0)
        return builtin;
    if (const int32_t custom = get(code); custom >= 0)
        return custom;
    if (character_count(code) > max_code_length) {
        runtime_message::get().add_msg("The number format code is longer than 255 characters.");
        return -1;
    }

    // Parsing comes before a slot is taken, so a refused code leaves slots and the free list as
    // they were.
    numfmt::number_format_t parsed(code);
    if (!parsed.is_valid()) {
        runtime_message::get().add_msg("The number format code is not valid.");
        return -1;
    }
    size_t slot = m_impl->slots.size();
    if (!m_impl->free_slots.empty()) {
        // Reuse: after erase(165), the next new code gets 165 again.
        slot = static_cast<size_t>(*m_impl->free_slots.begin());
        m_impl->free_slots.erase(m_impl->free_slots.begin());
        // The deque element is overwritten in place; no other slot moves, so the other keys stay
        // valid.
        m_impl->slots[slot] = code;
    } else {
        m_impl->slots.emplace_back(code);
    }
    const auto id = static_cast<int32_t>(first_custom_id + slot);
    // The key views the stored slot, not the argument, so it outlives the caller's buffer.
    m_impl->map.emplace(m_impl->slots[slot], impl::map_entry{id, slim_sections(parsed.take_sections())});
    return id;
}

} // namespace xq::mta

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/range.h"

namespace xq::mta {

namespace formula {
struct line_shift_t;
}

class Table;

// The hyperlinks of one table in the order they were added; overlapping links are allowed.
// Links follow their cells when rows or columns are inserted or deleted.
class table_hyperlink_manager {
public:
    struct Hyperlink {
        range_t range;
        std::string external; // "yes" for a target outside the workbook
        std::string display;
        std::string location;
        std::string tooltip;
        // The place inside an external target (its location attribute), kept beside the target.
        std::string fragment;
        // A target read from a file is written back as it was; one set through the interface
        // is percent-encoded where a URI cannot hold it.
        bool target_as_read = false;
    };

    explicit table_hyperlink_manager(Table& table);
    table_hyperlink_manager(Table& table, const table_hyperlink_manager& other);
    table_hyperlink_manager(Table& table, table_hyperlink_manager&& other);
    table_hyperlink_manager(const table_hyperlink_manager&) = delete;
    table_hyperlink_manager& operator=(const table_hyperlink_manager&) = delete;

    // Appends a link over a valid range. With detect, a location that starts with "#" (kept
    // without it) or parses as one cell reference, range or defined name is internal and
    // anything else (a location the parser refuses included) external; without it, the
    // external flag decides.
    bool add_link__(const range_t& range, std::string_view location, bool detect, bool external);
    // A detected link that also gives its cells the link look: theme colour 10, single underline.
    bool add(const range_t& range, std::string_view location);
    // Removes the link and takes the look off its cells: no colour, no underline. Out of
    // range does nothing.
    void erase(uint64_t index);

    uint64_t size() const { return m_links.size(); }
    // Out of range: the default range, empty texts, false; setters do nothing.
    range_t get_range(uint64_t index) const;
    std::string_view location(uint64_t index) const;
    std::string_view display(uint64_t index) const;
    std::string_view tooltip(uint64_t index) const;
    std::string_view fragment(uint64_t index) const;
    bool is_external(uint64_t index) const;
    bool target_as_read(uint64_t index) const;
    void keep_target_as_read(uint64_t index);
    void set_display(uint64_t index, std::string_view text);
    void set_tooltip(uint64_t index, std::string_view text);
    void set_fragment(uint64_t index, std::string_view text);

    // Moves the links with their cells; a link whose every cell is deleted goes.
    void follow(const formula::line_shift_t& shift);
    // Every internal link's place through rewrite, which answers the new text or nothing.
    void rewrite_locations(const std::function<std::optional<std::string>(std::string_view)>& rewrite);

private:
    bool internal_target__(std::string_view location) const;
    // Sets or clears the link look on every cell of the range, keeping the rest of the font.
    // Runs of cells that share their formats change together, and a range of whole rows or
    // columns changes the line formats instead of every cell.
    void restyle__(const range_t& range, bool linked);
    // What a range of whole lines covers: with whole rows or columns, the line formats carry
    // the look and only the other cells change one by one.
    enum class whole_lines { none, rows, columns };
    // The cells of rows first..last of column col, run by run; with whole lines, only the cells
    // with a format of their own or crossed by a formatted line of the other axis.
    void restyle_column_(int32_t col, int32_t first, int32_t last, bool linked, whole_lines whole);
    const Hyperlink* at_(uint64_t index) const { return index < m_links.size() ? &m_links[index] : nullptr; }

    Table& m_table;
    std::vector<Hyperlink> m_links;
};

} // namespace xq::mta

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "number_format/format_type.h"

namespace xq::mta {

// One workbook's custom number formats (ids from 164 up), with the class-wide built-in ones (0 to 163).
class num_fmt_t {
public:
    num_fmt_t();
    ~num_fmt_t();
    num_fmt_t(num_fmt_t&&) noexcept;
    // The other table is left without state: it may only be destroyed or assigned to.
    num_fmt_t& operator=(num_fmt_t&&) noexcept;
    num_fmt_t(const num_fmt_t&) = delete;
    num_fmt_t& operator=(const num_fmt_t&) = delete;

    static constexpr int32_t first_custom_id = 164;
    // The longest code, in characters, that the file format allows.
    static constexpr size_t max_code_length = 255;

    // Empty outside 0 to 163.
    static std::string_view get_builtin_numfmt_code(int32_t id);
    // The built-in section type that applies to the value; none outside 0 to 163.
    static numfmt::format_type get_builtin_numfmt_type(int32_t id, double value);
    // The lowest built-in id of the code, or -1.
    static int32_t get_builtin_numfmt_id(std::string_view code);

    size_t size() const;
    std::string_view get(int32_t id) const;
    int32_t get(std::string_view code) const;
    // Every custom code ascending by id; the views stay valid until the table next changes.
    std::vector<std::pair<int32_t, std::string_view>> sorted_numfmts() const;
    bool is_datetime(std::string_view code, double value) const;

    void erase(int32_t id);
    // The id of the code, adding it as a custom code when needed; -1 with the last message set for an
    // empty, invalid or too long code. A code the parser refuses raises numfmt_error and leaves the table as it was.
    int32_t add(std::string_view code);

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta

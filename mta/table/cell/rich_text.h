#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/xml_space_enum.h"
#include "mta/table/style/font.h"

namespace xq::mta {

// One run of rich text: a piece of text (UTF-8, unchecked) with its own font.
struct rich_text_run {
    xml_space_enum space = xml_space_enum::default_;
    std::string text;
    font_t font;

    bool operator==(const rich_text_run&) const = default;
};

// A string made of runs; a run's position is its sequence number, from 0.
class rich_text {
public:
    rich_text() = default;
    rich_text(const rich_text& other) : m_runs(other.m_runs) {}
    rich_text(rich_text&& other) noexcept : m_runs(std::move(other.m_runs)) { other.m_runs.clear(); }
    rich_text& operator=(const rich_text& other);
    rich_text& operator=(rich_text&& other) noexcept;

    // The runs, space flags included; the cached plain text is not compared.
    bool operator==(const rich_text& other) const { return m_runs == other.m_runs; }

    void init() { m_runs.clear(); }

    // Exactly one run, without properties of its own.
    bool is_plain_string() const;

    // The runs' texts joined; valid until the next call on this object. Not const: shared
    // readers use the owner's copy of the plain text instead.
    std::string_view get_string();
    // The runs' texts joined into a new string, for readers that share the object.
    std::string text() const;

    const rich_text_run* get_run(uint64_t index) const;
    uint64_t size() const { return m_runs.size(); }

    // Adding marks the given run "preserve" when its text begins or ends with a blank.
    void append(rich_text_run& run);
    // An index past the end appends.
    void insert(uint64_t index, rich_text_run& run);
    // An index past the end changes nothing and sets the last message.
    void modify(uint64_t index, rich_text_run& run);
    void remove(uint64_t index);

private:
    bool check_index(uint64_t index) const;

    std::vector<rich_text_run> m_runs;
    std::string m_text;
};

} // namespace xq::mta

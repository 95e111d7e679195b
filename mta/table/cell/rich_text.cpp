/*
 * Stores a string as runs, each with its own font, edited by sequence number. Runs whose text
 * begins or ends with a blank are marked preserve, and the run texts are joined to give plain
 * strings.
 */
#include "mta/table/cell/rich_text.h"

#include "common/include/runtime_message.h"
#include "mta/types/cell_value.h"

namespace xq::mta {

namespace {

void mark_blank_ends(rich_text_run& run)
{
    // Only a leading or trailing blank sets the flag; a run already marked preserve is never reset
    // to default here.
    if (!run.text.empty() && (run.text.front() == ' ' || run.text.back() == ' '))
        run.space = xml_space_enum::preserve;
}

} // namespace

rich_text& rich_text::operator=(const rich_text& other)
{
    if (this != &other)
        m_runs = other.m_runs;
    return *this;
}

rich_text& rich_text::operator=(rich_text&& other) noexcept
{
    if (this != &other) {
        m_runs = std::move(other.m_runs);
        // Clearing the source leaves a moved-from rich_text empty, not in an unspecified state.
        other.m_runs.clear();
    }
    return *this;
}

bool rich_text::is_plain_string() const
{
    return m_runs.size() == 1 && m_runs.front().font == font_t();
}

std::string_view rich_text::get_string()
{
    m_text.clear();
    for (const rich_text_run& run : m_runs)
        m_text += run.text;
    return m_text;
}

const rich_text_run* rich_text::get_run(uint64_t index) const
{
    return index < m_runs.size() ? &m_runs[index] : nullptr;
}

void rich_text::append(rich_text_run& run)
{
    // The flag is written to the caller's run as well, because it is taken by reference before
    // being copied.
    mark_blank_ends(run);
    m_runs.push_back(run);
}

void rich_text::insert(uint64_t index, rich_text_run& run)
{
    // An index equal to size or past it appends, so insert(size(), run) acts like append.
    if (index >= m_runs.size()) {
        append(run);
        return;
    }
    mark_blank_ends(run);
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index), run);
}

void rich_text::modify(uint64_t index, rich_text_run& run)
{
    if (!check_index(index))
        return;
    mark_blank_ends(run);
    m_runs[index] = run;
}

void rich_text::remove(uint64_t index)
{
    if (!check_index(index))
        return;
    m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(index));
}

bool rich_text::check_index(uint64_t index) const
{
    if (index < m_runs.size())
        return true;
    // Out-of-range indexes go through refuse; modify and remove change nothing unless this returns
    // true.
    return refuse("Sequence number error.");
}

std::string rich_text::text() const
{
    std::string joined;
    for (const auto& run : m_runs)
        joined += run.text;
    return joined;
}

// Uses text() because get_string needs a non-const object.
std::string plain_text(const rich_text& text)
{
    return text.text();
}

} // namespace xq::mta

/*
 * Keeps one column's style ids as runs of a segment array keyed 0 to rows - 1, each run holding
 * one id from its start up to the next run's start. Edits either rewrite a span through set_value
 * or move run starts: inserting shifts the runs below and overwrites the new rows, deleting
 * removes rows and joins the runs that then meet, and moving copies a span's pieces before
 * clearing it.
 */
#include "mta/table/cell/cell_style_array.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/include/limits.h"
#include "mta/table/utils/line_count.h"

namespace xq::mta {

// Every row starts with the default style id from Limits.
cell_style_array::cell_style_array(int rows)
    : segment_array(0, rows - 1, static_cast<unsigned short>(Limits::get().default_style_id))
{
}

unsigned short cell_style_array::get_style_id(int index) const
{
    // search gives the run holding index, or a negative value outside the keys, which reads as the
    // default id.
    const std::ptrdiff_t at = search(index);
    return at < 0 ? default_value() : elements()[static_cast<std::size_t>(at)].value;
}

style_settings_t cell_style_array::get_range_style(int, int) const
{
    return style_settings_t();
}

std::optional<int> cell_style_array::first_data_row() const
{
    // Runs are sorted by start, so the first run with a non-default id begins the first styled
    // row.
    for (const element_t& run : elements())
        if (run.value != default_value())
            return run.start;
    return std::nullopt;
}

std::optional<int> cell_style_array::last_data_row() const
{
    const container_type& runs = elements();
    // A non-default last run reaches the last key, and a lone run is all default. Otherwise the
    // row just above the last run ends the styling. Example: runs at 0 (default), 10 (id 5) and 20
    // (default) give 19.
    if (runs.back().value != default_value())
        return max_key();
    if (runs.size() == 1)
        return std::nullopt;
    return runs.back().start - 1;
}

bool cell_style_array::test_insert_row(int index, unsigned long count) const
{
    int64_t n = 0;
    // accept_line_count turns count into n and refuses counts it cannot take.
    if (!accept_line_count(count, n))
        return false;
    const std::optional<int> last_styled = last_data_row();
    if (!last_styled || *last_styled < index)
        return true;
    // There must be n spare rows below the last styled one. Example: with keys 0..99 and row 95
    // styled, 4 rows fit (99 - 95 = 4) and 5 do not.
    return last_index() - *last_styled >= n;
}

void cell_style_array::set_style_id(int first, int last, unsigned short id)
{
    set_value(first, last, id);
}

void cell_style_array::insert_row(int index, unsigned long count, unsigned short id)
{
    int64_t n = 0;
    if (!accept_line_count(count, n) || index < min_key() || index > max_key())
        return;
    // More rows than remain below index push all of them off; no more is needed.
    n = std::min<int64_t>(n, last_index() - index + 1);
    container_type& runs = elements_();
    // Runs starting after index move down by n, while the run holding index stays and grows until
    // set_value writes the new rows. Example: runs at 0 (A) and 10 (B) with 3 rows of C inserted
    // at 5 give A 0..4, C 5..7, A 8..12 and B from 13.
    auto moved = std::upper_bound(runs.begin(), runs.end(), index,
                                  [](int key, const element_t& run) { return key < run.start; });
    for (auto it = moved; it != runs.end(); ++it) {
        const int64_t start = it->start + n;
        // Starts rise along the runs, so the first run pushed past the end is dropped with every
        // run after it.
        if (start > last_index()) {
            runs.erase(it, runs.end());
            break;
        }
        it->start = static_cast<int>(start);
    }
    set_value(index, static_cast<int>(index + n - 1), id);
}

void cell_style_array::delete_row(int first, int last)
{
    if (last < first || first < min_key() || last > max_key())
        return;
    remove(first, last);
    // The run that moved up to first may carry the same id as the run above it.
    container_type& runs = elements_();
    const std::ptrdiff_t at = search(first);
    // at > 0 is needed so that there is a run above to compare with.
    if (at > 0) {
        const auto i = static_cast<std::size_t>(at);
        if (runs[i].start == first && runs[i].value == runs[i - 1].value)
            runs.erase(runs.begin() + at);
    }
}

void cell_style_array::move_to(int first, int last, cell_style_array& dest)
{
    if (last < first)
        std::swap(first, last);
    // Taken apart before dest is written, since dest may be this array.
    struct piece {
        int from;
        int to;
        unsigned short id;
    };
    std::vector<piece> pieces;
    const int lo = std::max(first, min_key());
    const int hi = std::min(last, max_key());
    if (lo <= hi) {
        const container_type& runs = elements();
        // search(lo) is not negative because lo lies within the keys. Each run overlapping lo..hi
        // gives a piece clipped to that span, a run ending just before the next start or at the
        // last key.
        for (auto at = static_cast<std::size_t>(search(lo)); at < runs.size() && runs[at].start <= hi; ++at) {
            const int run_end = at + 1 < runs.size() ? runs[at + 1].start - 1 : max_key();
            pieces.push_back({std::max(lo, runs[at].start), std::min(hi, run_end), runs[at].value});
        }
    }
    for (const piece& p : pieces)
        dest.set_value(p.from, p.to, p.id);
    // The span is cleared with the bounds as given, after the copies have been written.
    set_value(first, last, default_value());
}

} // namespace xq::mta

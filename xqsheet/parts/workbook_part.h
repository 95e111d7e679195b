#pragma once

#include <atomic>
#include <cstdint>

namespace xq {

// The workbook part of a package. Each one built in the process takes the next number from
// m_seq_num; the table registry groups a workbook's worktables under that number.
class workbook_part_t {
public:
    workbook_part_t();
    virtual ~workbook_part_t();

    workbook_part_t(const workbook_part_t&) = delete;
    workbook_part_t& operator=(const workbook_part_t&) = delete;

    std::int32_t get_sheet_id() const noexcept { return sheet_id; }

    // Shared by documents loading on different threads, hence atomic; numbers are never reused.
    static std::atomic<std::int32_t> m_seq_num;

private:
    std::int32_t sheet_id;
};

} // namespace xq

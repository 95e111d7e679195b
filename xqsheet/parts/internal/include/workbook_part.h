#pragma once

#include <atomic>
#include <cstdint>

#include "xqsheet/parts/part.h"

namespace xq {

// The workbook part: the top of the part tree below the package root. Each one built in the
// process takes the next number from m_seq_num as its sheet id; the table registry groups a
// workbook's worktables under that number.
class workbook_part_t : public xml_part_t {
public:
    static constexpr int kind = 1;

    explicit workbook_part_t(xml_part_t* parent = nullptr);
    ~workbook_part_t() override;

    void create_output_resolver(file_format_enum format) override;

    // Shared by documents loading on different threads, hence atomic; numbers are never reused.
    static std::atomic<std::int32_t> m_seq_num;
};

} // namespace xq

#pragma once

#include <cstdint>

namespace xq {

class xml_part_t;
class xml_document_t;
class workbook_t;
class worktable_t;

// Passed unchanged down the part tree by broadcast and update; the base reads nothing of it.
struct context_t {};

// The model object a part owns; the part's reader fills it and its writer reads it.
class component_base_t {
public:
    explicit component_base_t(xml_part_t& part) : m_part(part) {}
    virtual ~component_base_t();

    component_base_t(const component_base_t&) = delete;
    component_base_t& operator=(const component_base_t&) = delete;

    // Calls update on the components of the part's children that override it.
    virtual void broadcast(context_t& context) const;
    virtual void update(context_t& context);

    xml_document_t* get_document_() const;
    workbook_t* get_workbook_() const;

    // Reads and seeks the part's raw bytes like a buffered file.
    std::uint64_t read_(void* destination, std::uint64_t size, std::uint64_t count);
    bool seek_(int offset, int whence);
    std::uint64_t read_cursor() const noexcept { return m_read_cursor; }

    xml_part_t& part_() const noexcept { return m_part; }
    // The component of the parent part when that part is a worktable part, else null: tables,
    // comments and pictures are read into a worktable and into nothing else.
    worktable_t* parent_worktable_() const noexcept;

private:
    xml_part_t& m_part;
    std::uint64_t m_read_cursor = 0;
};

} // namespace xq

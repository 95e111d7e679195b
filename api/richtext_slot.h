#pragma once

#include <memory>
#include <mutex>

namespace xq {

class iRichtext_impl;
class iWorkbook_impl;

namespace api {

// The one rich-text handle that the worktable handles' get_richtext hands out, process-wide:
// each new one destroys the former. Its own mutex keeps calls on different worktable handles
// from destroying one handle twice, and a workbook handle takes the slot's handle with it when it
// goes, so the handle never outlives the document it was read from.
class richtext_slot {
public:
    static richtext_slot& get();

    // Keeps the handle, made for the owner's document, in place of the former one.
    iRichtext_impl* replace(std::unique_ptr<iRichtext_impl> handle, const iWorkbook_impl* owner);
    // Destroys the slot's handle when the owner made it.
    void release_for(const iWorkbook_impl* owner);

private:
    richtext_slot() = default;

    std::mutex m_mutex;
    std::unique_ptr<iRichtext_impl> m_handle;
    const iWorkbook_impl* m_owner = nullptr;
};

} // namespace api

} // namespace xq

#pragma once

#include <memory>
#include <mutex>

namespace xq {

class iRichtext_impl;

namespace api {

// The rich-text handle that get_richtext last handed out for one document: each new one
// destroys the former. A member of the document's workbook handle, so that a call on one
// document never destroys a handle read from another (which another thread may be using), and
// the handle goes with its document. Its own mutex keeps two worktable handles of one document
// from destroying one handle twice.
class richtext_slot {
public:
    richtext_slot();
    ~richtext_slot();
    richtext_slot(const richtext_slot&) = delete;
    richtext_slot& operator=(const richtext_slot&) = delete;

    // Keeps the handle in place of the former one.
    iRichtext_impl* replace(std::unique_ptr<iRichtext_impl> handle);

private:
    std::mutex m_mutex;
    std::unique_ptr<iRichtext_impl> m_handle;
};

} // namespace api

} // namespace xq

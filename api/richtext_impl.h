#pragma once

#include <memory>
#include <mutex>

#include "xqcells/irichtext.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"
#include "mta/table/cell/rich_text.h"

namespace xq {

class iWorkbook_impl;

// One rich-text value, built run by run by a caller or copied from a cell. The workbook handle
// owns the ones its make_richtext hands out; one read from a cell lives in the process-wide slot
// of get_richtext and is only emptied by release.
class iRichtext_impl : public iRichtext, public api::handle_memory {
public:
    explicit iRichtext_impl(iWorkbook_impl& workbook);
    iRichtext_impl(iWorkbook_impl& workbook, mta::rich_text text);
    ~iRichtext_impl() override;
    iRichtext_impl(const iRichtext_impl&) = delete;
    iRichtext_impl& operator=(const iRichtext_impl&) = delete;

    int segments_num() const override;
    const char* plain_text() const override;
    // With a style out-pointer: a new style handle of the workbook's "normal" style carrying only
    // the run's font name and its size cut to a whole number (a bold run gives a style that is not bold).
    const char* text(int index, iStyle** style) const override;
    void append(const char* text, iStyle* style) override;
    void insert(int index, const char* text, iStyle* style) override;
    void remove(int index) override;
    void modify(int index, const char* text, iStyle* style) override;
    void release() override;

    // A copy taken under the handle's mutex, for a cell to store.
    mta::rich_text content() const;

private:
    // Freed with the handle: only the shell waits in the quarantine of released handles.
    struct contents {
        std::mutex mutex;
        // plain_text builds the joined text into the value's own buffer.
        mta::rich_text text;
    };
    std::unique_ptr<contents> m_contents = std::make_unique<contents>();
    iWorkbook_impl* m_workbook;
    api::handle_registration m_registration{this, api::handle_kind::richtext};
};

} // namespace xq

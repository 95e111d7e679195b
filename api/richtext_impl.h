#pragma once

#include <mutex>

#include "xqcells/irichtext.h"
#include "api/handle_registry.h"
#include "mta/table/cell/rich_text.h"

namespace xq {

// Stands in for the rich-text handle until its operations are built: each one answers its neutral
// result and says on the last-message channel that it is not built yet.
class iRichtext_impl : public iRichtext {
public:
    iRichtext_impl();
    // A handle holding a copy of a cell's rich text.
    explicit iRichtext_impl(mta::rich_text text);
    ~iRichtext_impl() override;
    iRichtext_impl(const iRichtext_impl&) = delete;
    iRichtext_impl& operator=(const iRichtext_impl&) = delete;

    int segments_num() const override;
    const char* plain_text() const override;
    const char* text(int, iStyle**) const override;
    void append(const char*, iStyle*) override;
    void insert(int, const char*, iStyle*) override;
    void remove(int) override;
    void modify(int, const char*, iStyle*) override;
    void release() override;

    // A copy taken under the handle's mutex, for a cell to store.
    mta::rich_text content() const;

private:
    mutable std::mutex m_mutex;
    mta::rich_text m_text;
    api::handle_registration m_registration{this, api::handle_kind::richtext};
};

} // namespace xq

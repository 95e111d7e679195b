#pragma once

#include "api/handle_registry.h"
#include "common/include/runtime_message.h"
#include "xqcells/xqcells.h"

namespace xq::api {

constexpr handle_kind kind_of(const iDocument*) { return handle_kind::document; }
constexpr handle_kind kind_of(const iCSVPolicy*) { return handle_kind::csv_policy; }
constexpr handle_kind kind_of(const iWorkbook*) { return handle_kind::workbook; }
constexpr handle_kind kind_of(const iWorksheet*) { return handle_kind::worksheet; }
constexpr handle_kind kind_of(const iStyle*) { return handle_kind::style; }
constexpr handle_kind kind_of(const iRichtext*) { return handle_kind::richtext; }
constexpr handle_kind kind_of(const iTabledef*) { return handle_kind::tabledef; }

// The caller's handle when the registry holds it as a live handle of its kind; otherwise null,
// with the refusal on the last-message channel.
template <class Handle>
Handle* checked(Handle* handle)
{
    if (handle_registry::get().holds(handle, kind_of(handle)))
        return handle;
    runtime_message::get().add_msg("Invalid or released handle.");
    return nullptr;
}

} // namespace xq::api

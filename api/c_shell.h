#pragma once

#include <type_traits>
#include <utility>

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

// The one body of a C function on a handle: checks the handle and makes the one virtual call.
// The result is what "live ? call : neutral" gives, so a truth comes out as exactly 1 or 0
// where the neutral is 0; a refused handle gives the neutral.
template <class Handle, class Neutral, class Method, class... Args>
    requires(!std::is_member_function_pointer_v<Neutral>)
auto forward(Handle* handle, Neutral neutral, Method method, Args&&... args)
{
    using result_t = std::common_type_t<decltype((handle->*method)(std::forward<Args>(args)...)), Neutral>;
    Handle* live = checked(handle);
    return live ? static_cast<result_t>((live->*method)(std::forward<Args>(args)...)) : static_cast<result_t>(neutral);
}

// The same for a call that answers nothing.
template <class Handle, class Method, class... Args>
    requires std::is_member_function_pointer_v<Method>
void forward(Handle* handle, Method method, Args&&... args)
{
    if (Handle* live = checked(handle))
        (live->*method)(std::forward<Args>(args)...);
}

// An int flag of the C interface filled from the bool the interface class answers in; a flag
// the call never reached stays as the caller left it.
class flag_out {
public:
    explicit flag_out(int* out) noexcept : m_out(out) {}
    flag_out(const flag_out&) = delete;
    flag_out& operator=(const flag_out&) = delete;
    ~flag_out()
    {
        if (m_out && m_reached)
            *m_out = m_value ? 1 : 0;
    }
    operator bool*() noexcept
    {
        m_reached = true;
        return &m_value;
    }

private:
    int* m_out;
    bool m_value = false;
    bool m_reached = false;
};

} // namespace xq::api

#include "api/richtext_impl.h"

#include <utility>

#include "api/not_built.h"

namespace xq {

namespace {

constexpr const char* handle_name = "rich-text handle";

} // namespace

iRichtext_impl::iRichtext_impl() = default;

iRichtext_impl::iRichtext_impl(mta::rich_text text) : m_text(std::move(text)) {}

iRichtext_impl::~iRichtext_impl() = default;

int iRichtext_impl::segments_num() const
{
    api::report_not_built(handle_name, "segments_num");
    return -1;
}

const char* iRichtext_impl::plain_text() const
{
    api::report_not_built(handle_name, "plain_text");
    return nullptr;
}

const char* iRichtext_impl::text(int, iStyle**) const
{
    api::report_not_built(handle_name, "text");
    return nullptr;
}

void iRichtext_impl::append(const char*, iStyle*)
{
    api::report_not_built(handle_name, "append");
}

void iRichtext_impl::insert(int, const char*, iStyle*)
{
    api::report_not_built(handle_name, "insert");
}

void iRichtext_impl::remove(int)
{
    api::report_not_built(handle_name, "remove");
}

void iRichtext_impl::modify(int, const char*, iStyle*)
{
    api::report_not_built(handle_name, "modify");
}

void iRichtext_impl::release()
{
    api::report_not_built(handle_name, "release");
}

mta::rich_text iRichtext_impl::content() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

} // namespace xq

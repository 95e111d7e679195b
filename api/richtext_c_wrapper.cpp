#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int rt_segments_num(xq_richtext* rt)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    return handle ? handle->segments_num() : -1;
}

const char* rt_plain_text(xq_richtext* rt)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    return handle ? handle->plain_text() : nullptr;
}

const char* rt_text(xq_richtext* rt, int index, xq_style** style)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    return handle ? handle->text(index, style) : nullptr;
}

void rt_append(xq_richtext* rt, const char* text, xq_style* style)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    if (handle)
        handle->append(text, style);
}

void rt_insert(xq_richtext* rt, int index, const char* text, xq_style* style)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    if (handle)
        handle->insert(index, text, style);
}

void rt_remove(xq_richtext* rt, int index)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    if (handle)
        handle->remove(index);
}

void rt_modify(xq_richtext* rt, int index, const char* text, xq_style* style)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    if (handle)
        handle->modify(index, text, style);
}

void rt_release(xq_richtext* rt)
{
    xq::iRichtext* handle = xq::api::checked(rt);
    if (handle)
        handle->release();
}

} // extern "C"

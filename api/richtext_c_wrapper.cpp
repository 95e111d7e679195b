/*
 * Exposes a rich-text handle to C callers: each function passes its handle and arguments to one
 * iRichtext method through forward, along with the value to answer in place of the method's result
 * where it has one.
 */
#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

int rt_segments_num(xq_richtext* rt)
{
    // A count is never -1, so -1 shows that no count came back.
    return xq::api::forward(rt, -1, &xq::iRichtext::segments_num);
}

const char* rt_plain_text(xq_richtext* rt)
{
    return xq::api::forward(rt, nullptr, &xq::iRichtext::plain_text);
}

const char* rt_text(xq_richtext* rt, int index, xq_style** style)
{
    return xq::api::forward(rt, nullptr, &xq::iRichtext::text, index, style);
}

void rt_append(xq_richtext* rt, const char* text, xq_style* style)
{
    xq::api::forward(rt, &xq::iRichtext::append, text, style);
}

void rt_insert(xq_richtext* rt, int index, const char* text, xq_style* style)
{
    xq::api::forward(rt, &xq::iRichtext::insert, index, text, style);
}

void rt_remove(xq_richtext* rt, int index)
{
    xq::api::forward(rt, &xq::iRichtext::remove, index);
}

void rt_modify(xq_richtext* rt, int index, const char* text, xq_style* style)
{
    xq::api::forward(rt, &xq::iRichtext::modify, index, text, style);
}

void rt_release(xq_richtext* rt)
{
    // A handle made by the workbook handle is destroyed here; one read from a cell only has its
    // runs emptied.
    xq::api::forward(rt, &xq::iRichtext::release);
}

} // extern "C"

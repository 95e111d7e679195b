#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

xq_workbook* doc_get_workbook(xq_document* doc)
{
    return xq::api::forward(doc, nullptr, &xq::iDocument::get_workbook);
}

int doc_save(xq_document* doc, const char* path)
{
    return xq::api::forward(doc, 0, &xq::iDocument::save, path);
}

int doc_save_to_csv(xq_document* doc, const char* path)
{
    return xq::api::forward(doc, 0, &xq::iDocument::save_to_csv, path);
}

void doc_release(xq_document* doc)
{
    xq::api::forward(doc, &xq::iDocument::release);
}

} // extern "C"

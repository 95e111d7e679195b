#include "api/c_shell.h"

// One virtual call per function, on a handle the registry still holds.
extern "C" {

xq_workbook* doc_get_workbook(xq_document* doc)
{
    xq::iDocument* handle = xq::api::checked(doc);
    return handle ? handle->get_workbook() : nullptr;
}

int doc_save(xq_document* doc, const char* path)
{
    xq::iDocument* handle = xq::api::checked(doc);
    return handle && handle->save(path) ? 1 : 0;
}

int doc_save_to_csv(xq_document* doc, const char* path)
{
    xq::iDocument* handle = xq::api::checked(doc);
    return handle && handle->save_to_csv(path) ? 1 : 0;
}

void doc_release(xq_document* doc)
{
    xq::iDocument* handle = xq::api::checked(doc);
    if (handle)
        handle->release();
}

} // extern "C"

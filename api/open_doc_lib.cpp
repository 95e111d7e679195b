#include "api/document_impl.h"
#include "api/document_manager.h"
#include "xqcells/xqcells.h"

// The entry points: the only functions that reach the document manager instead of a handle.
// Each second name is an alias of the same function.
extern "C" {

xq_document* create_document(void)
{
    return xq::idocument_manager::get().create_idocument();
}
xq_document* doc_create(void) __attribute__((alias("create_document")));

xq_document* load_document(const char* path)
{
    return xq::idocument_manager::get().load_idocument(path);
}
xq_document* doc_load(const char* path) __attribute__((alias("load_document")));

xq_csv_policy* create_csv_policy(void)
{
    return xq::idocument_manager::get().create_csv_policy();
}
xq_csv_policy* doc_create_csv_policy(void) __attribute__((alias("create_csv_policy")));

xq_document* load_csv(const char* path, const xq_csv_policy* policy)
{
    return xq::idocument_manager::get().load_csv(path, policy);
}
xq_document* doc_load_csv(const char* path, const xq_csv_policy* policy) __attribute__((alias("load_csv")));

} // extern "C"

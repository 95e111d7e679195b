#include <cstdio>
#include <cstring>

#include <xqcells/xqcells.h>

// The same round through the interface classes, which the C functions hand out unchanged.
int main()
{
    xq::iDocument* doc = create_document();
    if (!doc)
        return 1;
    xq::iWorkbook* wb = doc->get_workbook();
    if (!wb || doc_get_workbook(doc) != wb)
        return 2;
    doc->release();
    if (doc_get_workbook(doc) != nullptr || std::strcmp(run_msg(), "Invalid or released handle.") != 0)
        return 3;
    std::printf("%s\n", get_version());
    return 0;
}

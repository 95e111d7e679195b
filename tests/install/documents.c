#include <stdio.h>
#include <string.h>

#include <xqcells/xqcells.h>

/* A document made, opened and given back through the C interface alone; a handle used after
 * its release is refused. */
int main(void)
{
    xq_document* doc = create_document();
    xq_workbook* wb;
    if (!doc)
        return 1;
    wb = doc_get_workbook(doc);
    if (!wb)
        return 2;
    doc_release(doc);
    if (doc_get_workbook(doc) != NULL || strcmp(run_msg(), "Invalid or released handle.") != 0)
        return 3;
    if (strcmp(get_version(), lib_version()) != 0)
        return 4;
    printf("%s\n", get_version());
    return 0;
}

/*
 * Prints get_version's text and exits 0 only if it matches lib_version.
 */
#include <stdio.h>
#include <string.h>

#include <xqcells/xqcells_version.h>

int main(void)
{
    const char* version = get_version();
    printf("%s\n", version);
    return strcmp(version, lib_version()) == 0 ? 0 : 1;
}

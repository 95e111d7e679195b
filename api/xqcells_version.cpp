#include "xqcells/xqcells_version.h"

extern "C" {

const char* lib_version(void)
{
    return XQ_VERSION_TEXT;
}

// One function, two exported names.
const char* get_version(void) __attribute__((alias("lib_version")));

}

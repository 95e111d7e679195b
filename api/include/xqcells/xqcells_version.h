#pragma once

#include "xqcells/export.h"

#ifdef __cplusplus
extern "C" {
#endif

// The library version as "major.minor.patch"; the text is constant.
XQ_API const char* lib_version(void);
// The same function under its second name.
XQ_API const char* get_version(void);

#ifdef __cplusplus
}
#endif

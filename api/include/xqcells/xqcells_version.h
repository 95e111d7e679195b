#pragma once

/** \file
 *  The library version, declared by xqcells.h too. */

#include "xqcells/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The library's version as "major.minor.patch"; the text is constant. */
XQ_API const char* lib_version(void);
/** The same function as lib_version(). */
XQ_API const char* get_version(void);

#ifdef __cplusplus
}
#endif

#pragma once

/** \file
 *  The export mark of the public functions. */

/** Marks a function the shared library exports; it is built with hidden visibility otherwise. */
#define XQ_API __attribute__((visibility("default")))

#pragma once

#include "api/worksheet_impl.h"
#include "api/worktable_impl.h"
#include "xqsheet/core/components/include/worktable.h"

// The model behind a sheet handle, for tests that set or read what the interface does not reach.
inline xq::worktable_t& worktable(xq_worksheet* sheet)
{
    return static_cast<xq::iWorksheet_impl*>(sheet)->get_iworktable_impl().get_worktable();
}

#pragma once

#include <memory>

#include "xqsheet/parts/part.h"

namespace xq {

// A new part of the class of kind 1..77 under parent; the kind is not checked.
std::unique_ptr<xml_part_t> make_part(int kind, xml_part_t* parent);

} // namespace xq

#pragma once

#include <string>

namespace xq {

// Opens the archive at path for minizip's reading functions; null when it is no archive.
// minizip looks for the end of central directory record only in the last 65,535 bytes, so a
// comment longer than 65,513 bytes would hide it, though the format allows 65,535: the record
// is looked for here over the whole range, and minizip shown the file as ending right after it.
void* open_unzip(const std::string& path);

} // namespace xq

/*
 * Pieces for building packages by hand: namespace and content-type strings, an entry writer,
 * relationship and override fragments, and a per-process scratch folder that is removed when the
 * object is destroyed.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/include/ziputil/zip_archive.h"

// The pieces the benchmarks build their packages from.
namespace xq_bench {

inline const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const std::string x14_ns = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
inline const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const std::string rels_ns = "http://schemas.openxmlformats.org/package/2006/relationships";
// Content-type prefix; callers append the part's own suffix.
inline const std::string sml = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
inline const std::string slicer_rel = "http://schemas.microsoft.com/office/2007/relationships/";

inline void add_entry(xq::zip_archive& zip, const std::string& name, const std::string& bytes)
{
    zip.add_file_to_zip(name);
    // The whole entry goes in one write, so its size must fit in 32 bits.
    zip.write_file_stream(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    zip.close_file_in_zip();
}

inline std::string relationship(const std::string& id, const std::string& type, const std::string& target)
{
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

// The part name is given without its leading slash; this adds it.
inline std::string override_type(const std::string& part, const std::string& type)
{
    return "<Override PartName=\"/" + part + "\" ContentType=\"" + type + "\"/>";
}

// A folder of the process's own for a benchmark's packages, gone with it.
struct scratch {
    std::filesystem::path dir;
    // The pid in the name keeps concurrent runs from sharing a folder; remove_all in the
    // destructor deletes whatever the benchmark left in it.
    explicit scratch(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir);
    }
    ~scratch() { std::filesystem::remove_all(dir); }
};

} // namespace xq_bench

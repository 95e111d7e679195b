#pragma once

namespace xq {

class iWorkbook;

// One open document: its workbook, saving as a package or as CSV, and giving it back.
// Code built against this class depends on the order of its operations.
class iDocument {
public:
    virtual iWorkbook* get_workbook() = 0;
    virtual bool save(const char* path) const = 0;
    virtual bool save_to_csv(const char* path) const = 0;
    virtual void release() = 0;
    virtual ~iDocument() = default;
};

} // namespace xq

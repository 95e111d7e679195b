#pragma once

namespace xq {

class iWorkbook;

/** One open document: its workbook, saving as a package or as CSV, and giving it back.
 *  Code built against this class depends on the order of its operations. */
class iDocument {
public:
    /** \copydoc ::doc_get_workbook() */
    virtual iWorkbook* get_workbook() = 0;
    /** \copydoc ::doc_save() */
    virtual bool save(const char* path) const = 0;
    /** \copydoc ::doc_save_to_csv() */
    virtual bool save_to_csv(const char* path) const = 0;
    /** \copydoc ::doc_release() */
    virtual void release() = 0;

protected:
    /** Not for callers: a document is given back with release(). */
    virtual ~iDocument() = default;
};

} // namespace xq

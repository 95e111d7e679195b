#pragma once

namespace xq {

class iStyle;

/** A text made of runs, each with its own font.
 *  Code built against this class depends on the order of its operations. */
class iRichtext {
public:
    /** \copydoc ::rt_segments_num() */
    virtual int segments_num() const = 0;
    /** \copydoc ::rt_plain_text() */
    virtual const char* plain_text() const = 0;
    /** \copydoc ::rt_text() */
    virtual const char* text(int index, iStyle** style) const = 0;
    /** \copydoc ::rt_append() */
    virtual void append(const char* text, iStyle* style) = 0;
    /** \copydoc ::rt_insert() */
    virtual void insert(int index, const char* text, iStyle* style) = 0;
    /** \copydoc ::rt_remove() */
    virtual void remove(int index) = 0;
    /** \copydoc ::rt_modify() */
    virtual void modify(int index, const char* text, iStyle* style) = 0;
    /** \copydoc ::rt_release() */
    virtual void release() = 0;

protected:
    /** Not for callers: a rich text is given back with release(). */
    virtual ~iRichtext() = default;
};

} // namespace xq

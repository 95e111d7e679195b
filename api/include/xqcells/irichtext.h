#pragma once

namespace xq {

class iStyle;

// A text made of runs, each with its own font.
// Code built against this class depends on the order of its operations.
class iRichtext {
public:
    virtual int segments_num() const = 0;
    virtual const char* plain_text() const = 0;
    virtual const char* text(int index, iStyle** style) const = 0;
    virtual void append(const char* text, iStyle* style) = 0;
    virtual void insert(int index, const char* text, iStyle* style) = 0;
    virtual void remove(int index) = 0;
    virtual void modify(int index, const char* text, iStyle* style) = 0;
    virtual void release() = 0;
    virtual ~iRichtext() = default;
};

} // namespace xq

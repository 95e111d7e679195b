#pragma once

#include "common/include/xml/xml_writer.h"

namespace xq {

// Base of the part writers: a part creates its writer when it is saved and asks it to write
// the whole part through the part's XML writer.
class output_handler {
public:
    output_handler() = default;
    virtual ~output_handler();

    output_handler(const output_handler&) = delete;
    output_handler& operator=(const output_handler&) = delete;

    virtual void output();
    // Extra Relationship elements of the part's relationships file, such as external links.
    virtual void write_ext_target_rels(xml::xml_writer& writer);
    // Whether those elements hold records the part's count of relationships leaves out.
    virtual bool has_uncounted_rels() const;
};

// The declaration every saved XML file begins with.
void write_xml_declaration(xml::xml_writer& writer);

} // namespace xq

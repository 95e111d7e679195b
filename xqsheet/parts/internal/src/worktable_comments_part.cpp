#include "xqsheet/parts/internal/include/worktable_comments_part.h"

#include "xqsheet/core/components/include/worktable_comment.h"
#include "xqsheet/xml/xl_xml/writers/worktable_comments_part_xml.h"

namespace xq {

worktable_comments_part::worktable_comments_part(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<worktable_comment_t>(*this));
}

worktable_comments_part::~worktable_comments_part() = default;

void worktable_comments_part::create_output_resolver(file_format_enum format)
{
    create_writer_<worktable_comments_part_xml>(format, *this);
}

} // namespace xq

/*
 * Holds the bytes of a media file under a drawing or a worktable and answers its content type and
 * extension. Two tables give those texts: one by probed picture kind, whose extensions have no
 * dot, and one by the part's own type id, whose extensions start with a dot. When the part's data
 * is read, data_handler hands the bytes to the parent. A worktable takes them as its background
 * picture, a drawing takes them as an image, and the id each one returns is recorded on the part.
 */
#include "xqsheet/parts/internal/include/image_part.h"

#include <array>
#include <cstring>

#include "xqsheet/core/components/include/drawings.h"
#include "xqsheet/core/components/include/image.h"
#include "xqsheet/core/components/include/worktable.h"
#include "xqsheet/parts/internal/include/drawings_part.h"
#include "xqsheet/parts/internal/include/worktable_part.h"

namespace xq {

namespace {

struct media_text {
    const char* content_type;
    const char* extension;
};

// By probed picture kind, from bmp (1) to icon (8).
constexpr std::array<media_text, 8> picture_texts{{
    {"image/bmp", "bmp"},
    {"image/jpeg", "jpeg"},
    {"image/png", "png"},
    {"image/gif", "gif"},
    {"image/tiff", "tiff"},
    {"image/x-wmf", "wmf"},
    {"image/x-emf", "emf"},
    {"image/x-icon", "ico"},
}};

// By image part type, from bmp (0) to bin (9).
constexpr std::array<media_text, 10> part_texts{{
    {"image/bmp", ".bmp"},
    {"image/gif", ".gif"},
    {"image/png", ".png"},
    {"image/tiff", ".tiff"},
    {"image/x-icon", ".ico"},
    {"image/x-pcx", ".pcx"},
    {"image/jpeg", ".jpeg"},
    {"image/x-emf", ".emf"},
    {"image/x-wmf", ".wmf"},
    {"application/octet-stream", ".bin"},
}};

const media_text* picture_text(img::image_type_enum type) noexcept
{
    // Kind 1 reads entry 0, and kinds of 0, below 0 or above 8 give null; for example, kind 3
    // gives image/png and png.
    const auto at = static_cast<std::int32_t>(type) - 1;
    return at >= 0 && at < static_cast<std::int32_t>(picture_texts.size()) ? &picture_texts[at] : nullptr;
}

const media_text* part_text(int id) noexcept
{
    // Ids 0 to 9 are valid: id 6 gives image/jpeg and .jpeg, while id 10 gives null.
    return id >= 0 && id < static_cast<int>(part_texts.size()) ? &part_texts[id] : nullptr;
}

} // namespace

image_part_t::image_part_t(xml_part_t* parent) : xml_part_t(parent, part_constants_of(kind))
{
    set_component(std::make_unique<image_t>(*this));
}

image_part_t::image_part_t(const image_part_t& other) : xml_part_t(other.get_parent(), part_constants_of(kind))
{
    // Unlike the parent constructor, this one sets no component; the kind, multiple flag, bytes,
    // content type and extension come from other, but no image ids do.
    set_kind(other.get_kind());
    set_multiple(other.is_multiple());
    share_data(other.get_data());
    set_content_type(other.get_content_type());
    set_file_extension(other.file_extension());
}

image_part_t::~image_part_t() = default;

void image_part_t::set_image_data(const void* bytes, std::uint32_t count)
{
    part_bytes copy(count);
    // With a count of zero the buffer stays empty and bytes is not read.
    if (count)
        std::memcpy(copy.data(), bytes, count);
    share_data(copy);
    // Another picture, maybe of another type: it is named as a new one, not after the entry read.
    set_loaded_name({});
}

const char* image_part_t::get_content_type(img::image_type_enum type) noexcept
{
    const media_text* text = picture_text(type);
    return text ? text->content_type : nullptr;
}

const char* image_part_t::get_file_extension(img::image_type_enum type) noexcept
{
    const media_text* text = picture_text(type);
    return text ? text->extension : nullptr;
}

const char* image_part_t::get_content_type(image_part_type_enum type) noexcept
{
    const media_text* text = part_text(static_cast<int>(type));
    return text ? text->content_type : nullptr;
}

const char* image_part_t::get_file_extension(image_part_type_enum type) noexcept
{
    const media_text* text = part_text(static_cast<int>(type));
    // An unknown type still gets an extension here, .image, whereas the by-id form below answers
    // null.
    return text ? text->extension : ".image";
}

const char* image_part_t::get_content_type_by_id(int id) const
{
    const media_text* text = part_text(id);
    return text ? text->content_type : nullptr;
}

const char* image_part_t::get_file_extension_by_id(int id) const
{
    const media_text* text = part_text(id);
    return text ? text->extension : nullptr;
}

// True only for two image parts that hold the same non-empty buffer at the same size; the kind
// check comes first, so parts of other kinds never match.
bool image_part_t::is_same_as(const xml_part_t& other) const
{
    // Two parts without bytes carry no media file at all, so they share none.
    return other.get_kind() == kind && !get_data().empty() && get_data().same_buffer(other.get_data()) &&
           get_data().size() == other.get_data().size();
}

void image_part_t::set_from(const xml_part_t& other)
{
    // A part of another kind is ignored, and this part stays as it was.
    if (other.get_kind() != kind)
        return;
    share_data(other.get_data());
    set_content_type(other.get_content_type());
    set_file_extension(other.file_extension());
}

worktable_t* image_part_t::get_worktable__() const
{
    const xml_part_t* drawing = get_parent();
    const xml_part_t* sheet = drawing ? drawing->get_parent() : nullptr;
    // The grandparent must be the worktable part, so an image directly under a worktable, as a
    // background picture is, gets null here.
    if (!sheet || sheet->get_kind() != worktable_part_t::kind)
        return nullptr;
    return &sheet->as<worktable_part_t>().worktable();
}

bool image_part_t::data_handler()
{
    xml_part_t* parent = get_parent();
    if (!parent)
        return false;
    const part_bytes& bytes = get_data();
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (parent->get_kind() == worktable_part_t::kind) {
        worktable_t& worktable = parent->as<worktable_part_t>().worktable();
        const std::int32_t id = worktable.set_background_picture(bytes.data(), size, false);
        // A background picture needs an id above 0, while a drawing's id below only has to be 0 or
        // more.
        if (id <= 0)
            return false;
        add_image_id(id);
        return true;
    }
    if (parent->get_kind() != drawings_part_t::kind)
        return false;
    const std::int32_t id = parent->as<drawings_part_t>().drawings().set_image(*this, bytes.data(), size);
    if (id < 0)
        return false;
    add_image_id(id);
    return true;
}

} // namespace xq

#pragma once

#include <cstdint>
#include <unordered_set>

#include "common/include/image/image_type.h"
#include "xqsheet/parts/part.h"

namespace xq {

class worktable_t;

// A media file below a drawing or a worktable; its picture bytes are the part's raw bytes,
// which parts showing the same media file share. It knows which placed images show it.
class image_part_t : public xml_part_t {
public:
    static constexpr int kind = 14;

    // The media types an image part is told by number.
    enum class image_part_type_enum : std::int32_t { bmp, gif, png, tiff, icon, pcx, jpeg, emf, wmf, bin };

    explicit image_part_t(xml_part_t* parent);
    // Shares the bytes, content type and extension; shows no image and has no component.
    image_part_t(const image_part_t& other);
    ~image_part_t() override;

    void add_image_id(std::int32_t id) { m_image_ids.insert(id); }
    void remove_image_id(std::int32_t id) { m_image_ids.erase(id); }
    bool has_image_id(std::int32_t id) const { return m_image_ids.contains(id); }
    void clear_image_ids() noexcept { m_image_ids.clear(); }
    std::size_t image_id_count() const noexcept { return m_image_ids.size(); }

    // Replaces the bytes by a copy of the given ones; parts that shared the old bytes keep them.
    void set_image_data(const void* bytes, std::uint32_t count);

    // The text of a probed picture kind (the extension without a dot); null for a kind that no
    // picture is probed as.
    using xml_part_t::get_content_type;
    static const char* get_content_type(img::image_type_enum type) noexcept;
    static const char* get_file_extension(img::image_type_enum type) noexcept;
    // The text of a media type (the extension with its dot); a number outside the list has no
    // content type and the extension ".image".
    static const char* get_content_type(image_part_type_enum type) noexcept;
    static const char* get_file_extension(image_part_type_enum type) noexcept;
    // As above, null for a number outside the list.
    const char* get_content_type_by_id(int id) const override;
    const char* get_file_extension_by_id(int id) const override;

    // Another image part holding this very buffer: one media file serves both.
    bool is_same_as(const xml_part_t& other) const override;
    // Takes the bytes, content type and extension of another image part.
    void set_from(const xml_part_t& other) override;
    // The worktable whose drawing holds this part; null elsewhere.
    worktable_t* get_worktable__() const;
    // Places the bytes on the sheet: as its background below a worktable part, else through
    // the anchors of the parent drawing. False when nothing was placed.
    bool data_handler() override;

private:
    std::unordered_set<std::int32_t> m_image_ids;
};

} // namespace xq

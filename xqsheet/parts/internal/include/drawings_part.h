#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/include/image/image_type.h"
#include "xqsheet/parts/part.h"

namespace xq {

class drawings_t;

class image_part_t;

// The DrawingML drawing of a worktable, holding its picture anchors; its image parts hold the
// pictures.
class drawings_part_t : public xml_part_t {
public:
    static constexpr int kind = 19;

    explicit drawings_part_t(xml_part_t* parent);
    ~drawings_part_t() override;

    // The component the part owns from its construction on.
    drawings_t& drawings() const;

    // No image part and no loaded anchor but pictures left: the worktable then drops the drawing.
    bool empty() const override;
    // The image parts and the links that the drawing last written names.
    std::size_t get_rels_size(file_format_enum format) const override;
    // Places the picture of a read image part with every anchor filed under its relationship id.
    void handle_readin_subpart(xml_part_t& child) override;
    // Takes the anchors out of the kept drawing that show one of the slicers or timelines of
    // those names; answers whether any went. The kept anchors are indexed by the names they show
    // at the first call, so that each call visits the anchors it takes out, not every anchor.
    bool drop_filter_anchors(const std::set<std::string, std::less<>>& slicers,
                             const std::set<std::string, std::less<>>& timelines);
    // Records that the image id shows the picture: in the given image part, or without one in a
    // new image part holding a copy of the bytes.
    image_part_t* set_image(img::image_type_enum type, std::int32_t image_id, const void* bytes, std::uint32_t size,
                            image_part_t* image_part);

private:
    using anchors_t = std::unordered_map<std::string, std::vector<xml::sxml::xml_node_t*>>;

    // Indexes the anchors of the kept drawing, unless they are indexed already.
    void index_filter_anchors_();

    // The kept drawing whose anchors the index holds.
    const xml::sxml::xml_node_t* m_indexed = nullptr;
    // The anchors showing each slicer and each timeline, by its name.
    anchors_t m_slicer_anchors;
    anchors_t m_timeline_anchors;
    // Anchors taken out already: one showing several slicers goes with the first.
    std::unordered_set<const xml::sxml::xml_node_t*> m_dropped_anchors;
};

} // namespace xq

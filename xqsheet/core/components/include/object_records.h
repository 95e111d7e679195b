#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/include/range.h"

// Worksheet records kept as read: embedded objects with their anchors (written back with the
// parts they are bound to), the pivot areas of pivot selections and the web-publishing items.
namespace xq {

class xml_part_t;

// The names of the enumerations below, in value order, as comma-separated lists.
inline constexpr const char* dv_aspect_names = "DVASPECT_CONTENT, DVASPECT_ICON";
inline constexpr const char* ole_update_names = "OLEUPDATE_ALWAYS, OLEUPDATE_ONCALL";
inline constexpr const char* pivot_axis_names = "axisValues, axisCol, axisRow, axisPage";
inline constexpr const char* pivot_area_type_names = "none, normal, origin, topEnd, data, button, all";
inline constexpr const char* web_source_type_names =
    "range, label, chart, sheet, autoFilter, pivotTable, printArea, query";

namespace mta {

// A cell anchor; rows and columns as the file gives them, offsets in EMU.
struct Anchor {
    struct marker {
        int32_t row = 0;
        int32_t col = 0;
        int64_t rowOff = 0;
        int64_t colOff = 0;
    };
    marker from;
    marker to;
    int32_t order = 0;
    bool moveWithCells = false;
    bool sizeWithCells = false;
};

} // namespace mta

// The flags start as the schema's defaults, so that an attribute the file leaves out reads as
// the value it stands for and one set against its default is written back.
struct object_prop {
    bool autoFill = true;
    bool autoLine = true;
    bool autoPict = true;
    bool dde = false;
    bool defaultSize = true;
    bool disabled = false;
    bool locked = true;
    bool print = true;
    bool uiObject = false;
    std::string r_id;
    std::string altText;
    std::string macro;
    mta::Anchor anchor;
};

// A prefix a compatibility block's choice requires and the namespace bound to it.
struct required_namespace {
    std::string prefix;
    // Shared by the objects that require the same namespace, so that a long one is held once.
    std::shared_ptr<const std::string> uri;
    // Bound on the block or its choice, where the save binds it again; one bound above the
    // block is bound once for all the sheet's objects.
    bool on_block = true;
};

struct ole_object {
    bool autoLoad = false;
    // Position in dv_aspect_names.
    int32_t dvAspect = 0;
    // Position in ole_update_names.
    int32_t oleUpdate = 0;
    int32_t shapeId = 0;
    std::string r_id;
    std::string link;
    std::string progId;
    std::unique_ptr<object_prop> objectPr;
    // Read as the choice of a compatibility block (mc:AlternateContent): the prefixes the choice
    // requires with the namespaces they were bound to; empty for an object written plainly.
    std::vector<required_namespace> choice_requires;
    // The block's fallback copy of the object, for programs that do not read the choice (the
    // object without its properties); null when the block gave none.
    std::unique_ptr<ole_object> fallback;
    // Bound when the sheet's parts are read: the embedded object and the picture shown for it.
    const xml_part_t* part = nullptr;
    const xml_part_t* picture = nullptr;
};

struct Reference {
    bool avgSubtotal = false;
    bool byPosition = false;
    bool countASubtotal = false;
    bool countSubtotal = false;
    bool defaultSubtotal = false;
    bool maxSubtotal = false;
    bool minSubtotal = false;
    bool productSubtotal = false;
    bool relative = false;
    bool selected = false;
    bool stdDevPSubtotal = false;
    bool stdDevSubtotal = false;
    bool sumSubtotal = false;
    bool varPSubtotal = false;
    bool varSubtotal = false;
    int32_t field = 0;
    int32_t count = 0;
    // The v of the last x element read under the reference.
    int32_t x = 0;
};

struct pivot_area {
    bool cacheIndex = false;
    bool collapsedLevelsAreSubtotals = false;
    bool dataOnly = false;
    bool grandRow = false;
    bool grandCol = false;
    bool labelOnly = false;
    bool outline = false;
    // Position in pivot_axis_names.
    int32_t axis = 0;
    // Position in pivot_area_type_names.
    int32_t type = 0;
    range_t offset;
    int32_t fieldPosition = 0;
    int32_t field = 0;
    std::vector<Reference> references;
};

struct web_publish_item {
    bool autoRepublish = false;
    // Position in web_source_type_names.
    int32_t sourceType = 3;
    range_t sourceRef;
    int32_t id = 0;
    std::string destinationFile;
    std::string divId;
    std::string sourceObject;
    std::string title;
};

} // namespace xq

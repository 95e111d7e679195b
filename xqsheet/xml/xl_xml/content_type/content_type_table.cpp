/*
 * Holds the fixed list of content types the library knows, each with how its parts are opened and
 * its default file extension, and finds an entry by its exact type string. The lookup builds a
 * hash map from the list on its first call and reuses it afterwards, so every later search is one
 * hash lookup instead of a scan of the list.
 */
#include "xqsheet/xml/xl_xml/content_type/content_type_table.h"

#include <array>
#include <unordered_map>

namespace xq::xml {

namespace {

// The array size must equal the number of rows, because with fewer initializers std::array
// value-initializes the rest and the lookup map would gain blank entries. Types are matched
// exactly, so each spelling a file may use needs its own row. A null extension still yields one in
// open mode 0: get_extension answers "xml", so the worksheet type gives "xml". The mode-2
// "application/binary" gives an empty extension, while a row such as "image/jpeg" with "jpg" gives
// that extension whatever its mode.
constexpr std::array<content_type_pr, 77> content_type_constants{{
    {"application/xml", 0, "xml"},
    {"application/vnd.openxmlformats-package.relationships+xml", 0, "rels"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.theme+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawing+xml", 0, nullptr},
    {"application/vnd.openxmlformats-package.core-properties+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.extended-properties+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.customXmlProperties+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheetMetadata+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.connections+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.revisionHeaders+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.revisionLog+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.userNames+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.volatileDependencies+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.chart+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.chartshapes+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.themeOverride+xml", 0, nullptr},
    {"application/vnd.ms-office.chartstyle+xml", 0, nullptr},
    {"application/vnd.ms-office.chartcolorstyle+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.diagramColors+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.diagramData+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.slide+xml", 0, nullptr},
    {"application/vnd.ms-office.drawingml.diagramDrawing+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.diagramLayout+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.drawingml.diagramStyle+xml", 0, nullptr},
    {"application/vnd.ms-office.legacyDiagramText", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.notesSlide+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.notesMaster+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.tags+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.presentationml.slideUpdateInfo+xml", 0, nullptr},
    {"application/vnd.ms-office.webextension+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheRecords+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.tableSingleCells+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.queryTable+xml", 0, nullptr},
    {"application/vnd.ms-excel.controlproperties+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.customProperty", 0, nullptr},
    {"application/vnd.ms-excel.wsSortMap+xml", 0, nullptr},
    {"application/vnd.ms-excel.slicer+xml", 0, nullptr},
    {"application/vnd.ms-excel.timeline+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.dialogsheet+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml", 0, nullptr},
    {"application/vnd.ms-excel.attachedToolbars", 0, nullptr},
    {"application/vnd.ms-office.vbaProject", 0, nullptr},
    {"application/vnd.ms-word.vbaData+xml", 0, nullptr},
    {"application/vnd.ms-excel.macrosheet+xml", 0, nullptr},
    {"application/vnd.ms-excel.intlmacrosheet+xml", 0, nullptr},
    {"application/vnd.ms-excel.customDataProperties+xml", 0, nullptr},
    {"application/vnd.ms-excel.slicerCache+xml", 0, nullptr},
    {"application/vnd.ms-excel.timelineCache+xml", 0, nullptr},
    {"application/vnd.openxmlformats-officedocument.custom-properties+xml", 0, nullptr},
    {"application/vnd.openxmlformats-package.digital-signature-origin", 0, nullptr},
    {"application/vnd.openxmlformats-package.digital-signature-xmlsignature+xml", 0, nullptr},
    {"application/vnd.ms-office.webextensiontaskpanes+xml", 0, nullptr},
    {"image/bmp", 2, "bmp"},
    {"image/gif", 2, "gif"},
    {"image/png", 2, "png"},
    {"image/tiff", 2, "tiff"},
    {"image/x-icon", 2, "ico"},
    {"image/x-pcx", 2, "pcx"},
    {"image/jpeg", 2, "jpg"},
    {"image/x-emf", 2, "emf"},
    {"image/x-wmf", 2, "wmf"},
    {"application/octet-stream", 2, "bin"},
    {"application/binary", 2, nullptr},
    {"application/vnd.openxmlformats-officedocument.vmlDrawing", 0, "vml"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings", 2, "bin"},
}};

} // namespace

// A function-local static is initialized once, on the first call, and C++ runs that initialization
// exactly once even when the first calls come from several threads.
const content_type_pr* find_content_type(std::string_view type)
{
    static const std::unordered_map<std::string_view, const content_type_pr*> table = [] {
        std::unordered_map<std::string_view, const content_type_pr*> t;
        // The keys are views of the table's string literals, which live for the whole program, so
        // no key outlives its text. If a type appeared twice, emplace would keep the first row.
        for (const auto& entry : content_type_constants)
            t.emplace(entry.type, &entry);
        return t;
    }();
    // The search is exact and case-sensitive: "image/png" finds its row, but "Image/PNG", or the
    // type followed by parameters, answers null.
    auto it = table.find(type);
    return it == table.end() ? nullptr : it->second;
}

} // namespace xq::xml

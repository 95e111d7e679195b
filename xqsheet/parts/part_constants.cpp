/*
 * Holds one constant table of package vocabulary, with one row per part kind, and returns a row by
 * kind number. Each row lists, in the order of part_constants' fields, the kind's name,
 * relationship type, content type, target folder, target base name, file extension and namespace.
 * The table is built at compile time and never changes, so a returned reference and the texts it
 * points to last for the whole run. relationship_tables.cpp builds its type-to-kind map by walking
 * kinds 1 through last_part_kind through part_constants_of. subpart_container.cpp reads the
 * workbook row to recognize the main relationship.
 */
#include "xqsheet/parts/part_constants.h"

#include <array>

#include "xqsheet/vocabulary/namespaces.h"

namespace xq {

namespace {

// This prefix is a bare string literal, so writing XQ_T "styles" joins the two into a single
// literal at compile time. relationship_type therefore points to static storage that lasts for the
// whole run. That lifetime is what lets relationship_tables.cpp key a map with string_views over
// these texts without copying them.
#define XQ_T "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
// Used by exactly four rows: ThumbnailPart, CoreFilePropertiesPart, DigitalSignatureOriginPart and
// XmlSignaturePart. Like the other prefixes it must stay a plain literal, because literal
// concatenation only joins literals.
#define XQ_P "http://schemas.openxmlformats.org/package/2006/relationships/"
// The segment after this prefix is written into each row's own literal ("2006/relationships/...",
// "2007/relationships/..."). Two rows can therefore share a final name and still differ as types.
// For example, ui/extensibility appears under both 2006 and 2007, for RibbonExtensibilityPart and
// RibbonAndBackstageCustomizationsPart. The type-to-kind map needs these types to be distinct.
#define XQ_X "http://schemas.microsoft.com/office/"
// Unlike the three prefixes this is not a literal: it calls data() on ns::main, so nothing can be
// pasted onto it and it only ever fills a whole field. Because the array is constexpr, ns::main
// must be usable in a constant expression. name_space holds a pointer into that text, not a copy
// of it.
#define XQ_MAIN ns::main.data()
// Only the DrawingsPart row uses this; every other row takes XQ_MAIN. It is a non-null pointer, so
// code that reads a null field as "none", as part_constants.h describes, finds a value here rather
// than an absence.
#define XQ_NONE ""

// In kind order: entry i is kind i + 1.
constexpr std::array<part_constants, last_part_kind> kinds{{
    {"WorkbookPart", XQ_T "officeDocument", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml", "xl", "workbook", nullptr, XQ_MAIN},
    {"CustomXmlPart", XQ_T "customXml", nullptr, "../customXML", "item", nullptr, XQ_MAIN},
    {"CustomXmlPropertiesPart", XQ_T "customXmlProps", "application/vnd.openxmlformats-officedocument.customXmlProperties+xml", ".", "itemProps", nullptr, XQ_MAIN},
    {"CalculationChainPart", XQ_T "calcChain", "application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml", ".", "calcChain", nullptr, XQ_MAIN},
    {"CellMetadataPart", XQ_T "sheetMetadata", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheetMetadata+xml", ".", "metadata", nullptr, XQ_MAIN},
    {"ConnectionsPart", XQ_T "connections", "application/vnd.openxmlformats-officedocument.spreadsheetml.connections+xml", ".", "connections", nullptr, XQ_MAIN},
    {"CustomXmlMappingsPart", XQ_T "xmlMaps", "application/xml", ".", "xmlMaps", nullptr, XQ_MAIN},
    {"SharedStringTablePart", XQ_T "sharedStrings", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml", ".", "sharedStrings", nullptr, XQ_MAIN},
    {"WorkbookRevisionHeaderPart", XQ_T "revisionHeaders", "application/vnd.openxmlformats-officedocument.spreadsheetml.revisionHeaders+xml", "revisions", "revisionHeaders", nullptr, XQ_MAIN},
    {"WorkbookRevisionLogPart", XQ_T "revisionLog", "application/vnd.openxmlformats-officedocument.spreadsheetml.revisionLog+xml", ".", "revisionLog", nullptr, XQ_MAIN},
    {"WorkbookUserDataPart", XQ_T "usernames", "application/vnd.openxmlformats-officedocument.spreadsheetml.userNames+xml", "revisions", "userNames", nullptr, XQ_MAIN},
    {"WorkbookStylesPart", XQ_T "styles", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml", ".", "styles", nullptr, XQ_MAIN},
    {"ThemePart", XQ_T "theme", "application/vnd.openxmlformats-officedocument.theme+xml", "theme", "theme", nullptr, XQ_MAIN},
    {"ImagePart", XQ_T "image", nullptr, "../media", "image", ".bin", XQ_MAIN},
    {"ThumbnailPart", XQ_P "metadata/thumbnail", nullptr, "docProps", "thumbnail", ".bin", XQ_MAIN},
    {"VolatileDependenciesPart", XQ_T "volatileDependencies", "application/vnd.openxmlformats-officedocument.spreadsheetml.volatileDependencies+xml", ".", "volatileDependencies", nullptr, XQ_MAIN},
    {"ChartsheetPart", XQ_T "chartsheet", "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml", "chartsheets", "sheet", nullptr, XQ_MAIN},
    {"SpreadsheetPrinterSettingsPart", XQ_T "printerSettings", "application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings", "../printerSettings", "printerSettings", ".bin", XQ_MAIN},
    {"DrawingsPart", XQ_T "drawing", "application/vnd.openxmlformats-officedocument.drawing+xml", "../drawings", "drawing", nullptr, XQ_NONE},
    {"ChartPart", XQ_T "chart", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml", "charts", "chart", nullptr, XQ_MAIN},
    {"ChartDrawingPart", XQ_T "chartUserShapes", "application/vnd.openxmlformats-officedocument.drawingml.chartshapes+xml", "../drawings", "drawing", nullptr, XQ_MAIN},
    {"EmbeddedPackagePart", XQ_T "package", nullptr, "embeddings", "package", ".bin", XQ_MAIN},
    {"ThemeOverridePart", XQ_T "themeOverride", "application/vnd.openxmlformats-officedocument.themeOverride+xml", "theme", "themeoverride", nullptr, XQ_MAIN},
    {"ChartStylePart", XQ_X "2011/relationships/chartStyle", "application/vnd.ms-office.chartstyle+xml", ".", "style", nullptr, XQ_MAIN},
    {"ChartColorStylePart", XQ_X "2011/relationships/chartColorStyle", "application/vnd.ms-office.chartcolorstyle+xml", ".", "colors", nullptr, XQ_MAIN},
    {"DiagramColorsPart", XQ_T "diagramColors", "application/vnd.openxmlformats-officedocument.drawingml.diagramColors+xml", "../graphics", "colors", nullptr, XQ_MAIN},
    {"DiagramDataPart", XQ_T "diagramData", "application/vnd.openxmlformats-officedocument.drawingml.diagramData+xml", "../graphics", "data", nullptr, XQ_MAIN},
    {"SlidePart", XQ_T "slide", "application/vnd.openxmlformats-officedocument.presentationml.slide+xml", "slides", "slide", nullptr, XQ_MAIN},
    {"DiagramPersistLayoutPart", XQ_X "2007/relationships/diagramDrawing", "application/vnd.ms-office.drawingml.diagramDrawing+xml", "../diagrams", "drawing", nullptr, XQ_MAIN},
    {"DiagramLayoutDefinitionPart", XQ_T "diagramLayout", "application/vnd.openxmlformats-officedocument.drawingml.diagramLayout+xml", "../graphics", "layout", nullptr, XQ_MAIN},
    {"DiagramStylePart", XQ_T "diagramQuickStyle", "application/vnd.openxmlformats-officedocument.drawingml.diagramStyle+xml", "../graphics", "quickStyle", nullptr, XQ_MAIN},
    {"EmbeddedObjectPart", XQ_T "oleObject", nullptr, "embeddings", "embeddedObject", ".bin", XQ_MAIN},
    {"VmlDrawingPart", XQ_T "vmlDrawing", "application/vnd.openxmlformats-officedocument.vmlDrawing", "../drawings", "vmlDrawing", ".vml", XQ_MAIN},
    {"LegacyDiagramTextPart", XQ_X "2006/relationships/legacyDiagramText", "application/vnd.ms-office.legacyDiagramText", ".", "legacyDiagramText", ".bin", XQ_MAIN},
    {"EmbeddedControlPersistenceBinaryDataPart", XQ_X "2006/relationships/activeXControlBinary", nullptr, ".", "ActiveXControl", ".bin", XQ_MAIN},
    {"NotesSlidePart", XQ_T "notesSlide", "application/vnd.openxmlformats-officedocument.presentationml.notesSlide+xml", "../notesSlides", "notesSlide", nullptr, XQ_MAIN},
    {"NotesMasterPart", XQ_T "notesMaster", "application/vnd.openxmlformats-officedocument.presentationml.notesMaster+xml", "notesMasters", "notesMaster", nullptr, XQ_MAIN},
    {"UserDefinedTagsPart", XQ_T "tags", "application/vnd.openxmlformats-officedocument.presentationml.tags+xml", "tags", "tag", nullptr, XQ_MAIN},
    {"SlideLayoutPart", XQ_T "slideLayout", "application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml", "../slideLayouts", "slideLayout", nullptr, XQ_MAIN},
    {"SlideMasterPart", XQ_T "slideMaster", "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml", "slideMasters", "slideMaster", nullptr, XQ_MAIN},
    {"EmbeddedControlPersistencePart", XQ_T "control", nullptr, "embeddings", "control", ".bin", XQ_MAIN},
    {"SlideSyncDataPart", XQ_T "slideUpdateInfo", "application/vnd.openxmlformats-officedocument.presentationml.slideUpdateInfo+xml", "slideUpdateInfo", "slideUpdateInfo", nullptr, XQ_MAIN},
    {"WebExtensionPart", XQ_X "2011/relationships/webextension", "application/vnd.ms-office.webextension+xml", "../webextensions", "webextension", nullptr, XQ_MAIN},
    {"WorksheetPart", XQ_T "worksheet", "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml", "worksheets", "sheet", nullptr, XQ_MAIN},
    {"WorktablePart", XQ_T "worktable", "application/vnd.openxmlformats-officedocument.spreadsheetml.worktable+xml", "../table", "table", nullptr, XQ_MAIN},
    {"WorksheetCommentsPart", XQ_T "comments", "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml", "..", "comments", nullptr, XQ_MAIN},
    {"PivotTablePart", XQ_T "pivotTable", "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotTable+xml", "../pivotTables", "pivotTable", nullptr, XQ_MAIN},
    {"PivotTableCacheDefinitionPart", XQ_T "pivotCacheDefinition", "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheDefinition+xml", "../pivotCache", "pivotCacheDefinition", nullptr, XQ_MAIN},
    {"PivotTableCacheRecordsPart", XQ_T "pivotCacheRecords", "application/vnd.openxmlformats-officedocument.spreadsheetml.pivotCacheRecords+xml", ".", "pivotCacheRecords", nullptr, XQ_MAIN},
    {"SingleCellTablePart", XQ_T "tableSingleCells", "application/vnd.openxmlformats-officedocument.spreadsheetml.tableSingleCells+xml", "../tables", "tableSingleCells", nullptr, XQ_MAIN},
    {"TableDefinitionPart", XQ_T "table", "application/vnd.openxmlformats-officedocument.spreadsheetml.table+xml", "../tables", "table", nullptr, XQ_MAIN},
    {"QueryTablePart", XQ_T "queryTable", "application/vnd.openxmlformats-officedocument.spreadsheetml.queryTable+xml", "../queryTables", "queryTable", nullptr, XQ_MAIN},
    {"ControlPropertiesPart", XQ_T "ctrlProp", "application/vnd.ms-excel.controlproperties+xml", "../ctrlProps", "ctrlProp", nullptr, XQ_MAIN},
    {"CustomPropertyPart", XQ_T "customProperty", nullptr, ".", "customProperty", ".bin", XQ_MAIN},
    {"WorksheetSortMapPart", XQ_X "2006/relationships/wsSortMap", "application/vnd.ms-excel.wsSortMap+xml", ".", "wsSortMap", nullptr, XQ_MAIN},
    {"SlicersPart", XQ_X "2007/relationships/slicer", "application/vnd.ms-excel.slicer+xml", "../slicers", "slicer", nullptr, XQ_MAIN},
    {"TimeLinePart", XQ_X "2011/relationships/timeline", "application/vnd.ms-excel.timeline+xml", "../timelines", "timeline", nullptr, XQ_MAIN},
    {"DialogsheetPart", XQ_T "dialogsheet", "application/vnd.openxmlformats-officedocument.spreadsheetml.dialogsheet+xml", "dialogsheets", "sheet", nullptr, XQ_MAIN},
    {"ExternalWorkbookPart", XQ_T "externalLink", "application/vnd.openxmlformats-officedocument.spreadsheetml.externalLink+xml", "externalLinks", "externalLink", nullptr, XQ_MAIN},
    {"ExcelAttachedToolbarsPart", XQ_X "2006/relationships/attachedToolbars", "application/vnd.ms-excel.attachedToolbars", ".", "attachedToolbars", nullptr, XQ_MAIN},
    {"VbaProjectPart", XQ_X "2006/relationships/vbaProject", "application/vnd.ms-office.vbaProject", ".", "vbaProject", nullptr, XQ_MAIN},
    {"VbaDataPart", XQ_X "2006/relationships/wordVbaData", "application/vnd.ms-word.vbaData+xml", ".", "vbaData", nullptr, XQ_MAIN},
    {"MacroSheetPart", XQ_X "2006/relationships/xlMacrosheet", "application/vnd.ms-excel.macrosheet+xml", "macrosheets", "sheet", nullptr, XQ_MAIN},
    {"InternationalMacroSheetPart", XQ_X "2006/relationships/xlIntlMacrosheet", "application/vnd.ms-excel.intlmacrosheet+xml", "macrosheets", "intlsheet", nullptr, XQ_MAIN},
    {"CustomDataPropertiesPart", XQ_X "2007/relationships/customDataProps", "application/vnd.ms-excel.customDataProperties+xml", "customData", "customDataProps", nullptr, XQ_MAIN},
    {"CustomDataPart", XQ_X "2007/relationships/customData", "application/binary", "customData", "customData", nullptr, XQ_MAIN},
    {"SlicerCachePart", XQ_X "2007/relationships/slicerCache", "application/vnd.ms-excel.slicerCache+xml", "slicerCaches", "slicerCache", nullptr, XQ_MAIN},
    {"TimeLineCachePart", XQ_X "2011/relationships/timelineCache", "application/vnd.ms-excel.timelineCache+xml", "timelineCaches", "timelineCache", nullptr, XQ_MAIN},
    {"CoreFilePropertiesPart", XQ_P "metadata/core-properties", "application/vnd.openxmlformats-package.core-properties+xml", "docProps", "core", nullptr, XQ_MAIN},
    {"ExtendedFilePropertiesPart", XQ_T "extended-properties", "application/vnd.openxmlformats-officedocument.extended-properties+xml", "docProps", "app", nullptr, XQ_MAIN},
    {"CustomFilePropertiesPart", XQ_T "custom-properties", "application/vnd.openxmlformats-officedocument.custom-properties+xml", "docProps", "custom", nullptr, XQ_MAIN},
    {"DigitalSignatureOriginPart", XQ_P "digital-signature/origin", "application/vnd.openxmlformats-package.digital-signature-origin", "_xmlsignatures", "origin", ".sigs", XQ_MAIN},
    {"XmlSignaturePart", XQ_P "digital-signature/signature", "application/vnd.openxmlformats-package.digital-signature-xmlsignature+xml", "_xmlsignatures", "sig", nullptr, XQ_MAIN},
    {"QuickAccessToolbarCustomizationsPart", XQ_X "2006/relationships/ui/userCustomization", "application/xml", "userCustomization", "customUI", nullptr, XQ_MAIN},
    {"RibbonExtensibilityPart", XQ_X "2006/relationships/ui/extensibility", "application/xml", "customUI", "customUI", nullptr, XQ_MAIN},
    {"RibbonAndBackstageCustomizationsPart", XQ_X "2007/relationships/ui/extensibility", "application/xml", "customUI", "customUI", nullptr, XQ_MAIN},
    {"WebExTaskpanesPart", XQ_X "2011/relationships/webextensiontaskpanes", "application/vnd.ms-office.webextensiontaskpanes+xml", "../webextensions", "taskpanes", nullptr, XQ_MAIN},
}};

#undef XQ_T
#undef XQ_P
#undef XQ_X
#undef XQ_MAIN
#undef XQ_NONE

} // namespace

// Kinds count from 1, so 0 stays free to mean "no kind" in which_part and "package root" in
// relationship_pairs. The returned reference is to a static constexpr array, so callers may keep
// it, and the string_view and pointers inside it, for the whole run.
const part_constants& part_constants_of(int kind) noexcept
{
    // The index is kind - 1. Kind 1 reads kinds[0] (WorkbookPart), kind 15 reads kinds[14]
    // (ThumbnailPart) and kind 77 reads kinds[76] (WebExTaskpanesPart). std::array's operator[]
    // checks nothing, so callers must keep the kind within 1..last_part_kind; get_part_name tests
    // the range first, and part_type_table loops only over that range. Inserting, removing or
    // reordering a row shifts every later kind number, including the numbers used in
    // relationship_pairs and in subpart_container.cpp's kind constants.
    return kinds[static_cast<std::size_t>(kind - 1)];
}

} // namespace xq

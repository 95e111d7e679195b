#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/include/range.h"
#include "mta/table/utils/table_definition/auto_filter.h"
#include "xqsheet/core/components/include/object_records.h"

namespace xq {

class worktable_t;
class xml_part_t;

// A pane of a sheet view.
struct view_pane {
    std::int32_t activePane = 0; // topLeft
    std::int32_t state = 2;      // split
    coord_t topLeftCell;
    double xSplit = 0;
    double ySplit = 0;
};

// A selection of a sheet view. The selected ranges keep their first reading order and
// appear once each, so that a save writes them as they came.
struct view_selection {
    std::int32_t pane = 0; // topLeft
    coord_t activeCell;
    std::vector<range_t> sqref;
    std::int32_t activeCellId = 0;
};

// A pivotSelection element of a sheet view, kept as read.
struct pivot_view_selection {
    bool data = false;
    bool extendable = false;
    bool label = false;
    bool showHeader = false;
    std::string r_id;
    std::int32_t axis = 0; // axisValues
    std::int32_t pane = 0; // topLeft
    std::int32_t activeRow = 0;
    std::int32_t activeCol = 0;
    std::int32_t click = 0;
    std::int32_t count = 0;
    std::int32_t dimension = 0;
    std::int32_t max = 0;
    std::int32_t min = 0;
    std::int32_t previousRow = 0;
    std::int32_t previousCol = 0;
    std::int32_t start = 0;
    std::unique_ptr<pivot_area> pivotArea;
};

// A sheetView element; a new one is the default view.
struct sheet_view {
    bool defaultGridColor = true;
    bool showGridLines = true;
    bool showOutlineSymbols = true;
    bool showRowColHeaders = true;
    bool rightToLeft = false;
    bool showFormulas = false;
    bool showRuler = true;
    bool showWhiteSpace = true;
    bool showZeros = true;
    bool tabSelected = false;
    bool windowProtection = false;
    std::int32_t view = 0; // normal
    coord_t topLeftCell;
    std::int32_t colorId = 64;
    std::int32_t workbookViewId = 0;
    std::int32_t zoomScale = 0;
    std::int32_t zoomScaleNormal = 0;
    std::int32_t zoomScalePageLayoutView = 0;
    std::int32_t zoomScaleSheetLayoutView = 0;
    std::optional<view_pane> pane;
    std::vector<view_selection> selections;
    std::vector<pivot_view_selection> pivot_selections;
};

struct page_break {
    bool man = false;
    bool pt = false;
    std::int32_t max = 0;
    std::int32_t min = 0;
};

struct print_options {
    bool gridLines = false;
    bool gridLinesSet = true;
    bool headings = false;
    bool horizontalCentered = false;
    bool verticalCentered = false;
    bool operator==(const print_options&) const = default;
};

// Inches. A new record holds the values a save leaves out.
struct page_margins {
    double left = 0.07;
    double right = 0.07;
    double top = 0.075;
    double bottom = 0.075;
    double header = 0.03;
    double footer = 0.03;

    bool operator==(const page_margins&) const = default;
};

// A length with its unit: pt 0, pc 1, pi 2, mm 3, cm 4, in 5.
struct universal_measure {
    double value = 0;
    std::int32_t unit = 3;

    bool operator==(const universal_measure&) const = default;
};

struct page_setup {
    bool blackAndWhite = false;
    bool draft = false;
    bool useFirstPageNumber = false;
    bool usePrinterDefaults = true;
    // Read from the file: written back even when it holds only defaults.
    bool loaded = false;
    std::string r_id;
    std::int32_t cellComments = 0; // none
    std::int32_t errors = 3;       // NA
    std::int32_t orientation = 0;  // default
    std::int32_t pageOrder = 0;    // downThenOver
    std::int32_t paperSize = 9;
    std::int32_t copies = 1;
    std::int32_t firstPageNumber = 1;
    std::int32_t fitToHeight = 1;
    std::int32_t fitToWidth = 1;
    // Unsigned as the schema has them: printer drivers report values above 2^31.
    std::uint32_t horizontalDpi = 0;
    std::uint32_t verticalDpi = 0;
    std::int32_t scale = 1;
    universal_measure paperHeight;
    universal_measure paperWidth;
    // The sheet's printer-settings part, whose relationship id the page setup names on save.
    const xml_part_t* printer_settings = nullptr;

    bool operator==(const page_setup&) const = default;
};

// A new record is the reset state, which a save leaves out.
struct header_footer {
    bool differentOddEven = false;
    bool differentFirst = false;
    bool scaleWithDoc = true;
    bool alignWithMargins = true;
    std::string firstHeader;
    std::string firstFooter;
    std::string oddHeader;
    std::string oddFooter;
    std::string evenHeader;
    std::string evenFooter;

    bool operator==(const header_footer&) const = default;
};

// The sheetFormatPr element.
struct sheet_format_prop {
    bool customHeight = false;
    bool zeroHeight = false;
    bool thickTop = false;
    bool thickBottom = false;
    std::uint8_t outlineLevelRow = 0;
    std::uint8_t outlineLevelCol = 0;
    std::int32_t baseColWidth = 0;
    double defaultRowHeight = 0;
    // Absent when the file gives none: a width of 0 hides every column without one of its own.
    std::optional<double> defaultColWidth;
};

// A customSheetView element; the worksheet's hidden state is kept in the first one. Unlike a
// sheet view, a new one has every flag false and every number 0.
// Starts at the values a file means when it leaves an attribute out.
struct custom_sheet_view {
    bool filter = false;
    bool filterUnique = false;
    bool fitToPage = false;
    bool hiddenColumns = false;
    bool hiddenRows = false;
    bool outlineSymbols = true;
    bool printArea = false;
    bool showAutoFilter = false;
    bool showFormulas = false;
    bool showGridLines = true;
    bool showPageBreaks = false;
    bool showRowCol = true;
    bool showRuler = true;
    bool zeroValues = true;
    std::int32_t state = 0; // 0 visible, 1 hidden, 2 veryHidden
    std::int32_t view = 0;  // normal
    coord_t topLeftCell;
    std::int32_t colorId = 64;
    std::int32_t scale = 100;
    std::string guid;
    std::unique_ptr<mta::auto_filter_t> autoFilter;
    std::map<std::int32_t, page_break> col_breaks;
    std::map<std::int32_t, page_break> row_breaks;
    std::optional<view_pane> pane;
    std::vector<view_selection> selections;
    print_options print;
    page_margins margins;
    page_setup setup;
    header_footer header_and_footer;
};

// A worktable the worksheet created, with the read id its part had then.
struct worktable_entry {
    std::string read_id;
    worktable_t* worktable = nullptr;
};

struct worksheet_data_t {
    std::vector<worktable_entry> worktables;
    std::vector<sheet_view> sheet_views;
    std::vector<custom_sheet_view> custom_sheet_views;
    std::unique_ptr<sheet_format_prop> sheet_format;
    // Keyed by the 0-based row or column before which the page breaks; ordered by it, so that
    // positions and saves do not depend on hashing.
    std::map<std::int32_t, page_break> row_breaks;
    std::map<std::int32_t, page_break> col_breaks;
    print_options print;
    page_margins margins;
    page_setup setup;
    header_footer header_and_footer;
};

} // namespace xq

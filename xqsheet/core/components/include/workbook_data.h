#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mta/table/defined_names.h"

namespace xq {

class worksheet_t;
class xml_part_t;

// A workbookView element; only the first one's active tab is used. Every field starts at zero,
// absent flags included.
struct workbook_view {
    std::int32_t activeTab = 0;
    // What a workbookView without the attribute means.
    bool autoFilterDateGrouping = true;
    bool showSheetTabs = true;
    bool minimized = false;
    bool showHorizontalScroll = true;
    bool showVerticalScroll = true;
    std::int32_t visibility = 0; // 0 visible, 1 hidden, 2 veryHidden
    std::int32_t firstSheet = 0;
    std::int32_t tabRatio = 600;
    // Absent unless a file gave them: a save writes only what it read.
    std::optional<std::int32_t> windowHeight{};
    std::optional<std::int32_t> windowWidth{};
    std::optional<std::int32_t> xWindow{};
    std::optional<std::int32_t> yWindow{};
};

// One entry of the sheet list.
struct Sheet {
    std::int32_t sheetId = 0;
    std::int32_t type = 1; // 1 worksheet, 2 chartsheet
    std::int32_t state = 0; // 0 visible, 1 hidden, 2 veryHidden
    std::string r_id;
    std::string name;
    worksheet_t* worksheet = nullptr;
    // The part of a sheet that is not a worksheet, so that it keeps its place on save.
    xml_part_t* part = nullptr;
};

// A definedName element, kept until the worktables exist to take it.
struct defined_name {
    std::string name;
    std::string expression;
    std::int32_t localSheetId = -1; // -1: workbook-wide
    mta::defined_name_prop prop;
};

// A pivotCache element.
struct pivot_cache {
    std::int32_t cacheId = 0;
    std::string r_id;
};

// The workbook settings and lists read from and written to the workbook XML.
struct workbook_data {
    std::int32_t conformance = 0; // 0 strict, 1 transitional
    bool date1904 = false;
    std::int32_t calcMode = 0; // 0 auto, 1 autoNoTable, 2 manual
    std::int32_t refMode = 0; // 0 A1, 1 R1C1
    std::vector<workbook_view> book_views;
    std::vector<Sheet> sheets;
    std::vector<pivot_cache> pivot_caches;
    // The relationship ids of the externalReference elements in file order, which is the order
    // the [n] of formulas count by.
    std::vector<std::string> external_references;
};

} // namespace xq

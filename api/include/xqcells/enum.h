#pragma once

/* The enumerations that the interface takes and returns. Values cross the interface as int and
 * are tested as unsigned, so a negative value is out of range. A value out of range changes
 * nothing and leaves "<parameter>: Invalid parameter value. Please refer to enum <Name> in enum.h"
 * as the last message.
 *
 * In C++ each enumeration is int-based, so every int value, checked or not, is a valid value of
 * the type; in C it is an ordinary enumeration of the same size. */
#ifdef __cplusplus
#define XQ_ENUM_BEGIN(name) enum name : int
#define XQ_ENUM_END(name) ;
#else
#define XQ_ENUM_BEGIN(name) typedef enum name
#define XQ_ENUM_END(name) name;
#endif

/* A side of a cell border; 8 and 9 select groups and serve setters only. */
XQ_ENUM_BEGIN(BorderIndexEnum) {
    XQ_BORDER_LEFT = 0,
    XQ_BORDER_RIGHT = 1,
    XQ_BORDER_TOP = 2,
    XQ_BORDER_BOTTOM = 3,
    XQ_BORDER_INNER_HORIZONTAL = 4,
    XQ_BORDER_INNER_VERTICAL = 5,
    XQ_BORDER_DIAGONAL_DOWN = 6,
    XQ_BORDER_DIAGONAL_UP = 7,
    XQ_BORDER_OUTLINE = 8,
    XQ_BORDER_INNER = 9
} XQ_ENUM_END(BorderIndexEnum)

XQ_ENUM_BEGIN(BorderStyleEnum) {
    XQ_BORDER_STYLE_NONE = 0,
    XQ_BORDER_STYLE_THIN = 1,
    XQ_BORDER_STYLE_MEDIUM = 2,
    XQ_BORDER_STYLE_THICK = 3,
    XQ_BORDER_STYLE_DOUBLE = 4,
    XQ_BORDER_STYLE_DASHED = 5,
    XQ_BORDER_STYLE_MEDIUM_DASHED = 6,
    XQ_BORDER_STYLE_DASH_DOT = 7,
    XQ_BORDER_STYLE_MEDIUM_DASH_DOT = 8,
    XQ_BORDER_STYLE_DASH_DOT_DOT = 9,
    XQ_BORDER_STYLE_MEDIUM_DASH_DOT_DOT = 10,
    XQ_BORDER_STYLE_SLANT_DASH_DOT = 11,
    XQ_BORDER_STYLE_DOTTED = 12,
    XQ_BORDER_STYLE_HAIR = 13
} XQ_ENUM_END(BorderStyleEnum)

/* The calculation mode; automatic (0) is read back but cannot be set. */
XQ_ENUM_BEGIN(CalcTypeEnum) {
    XQ_CALC_AUTO = 0,
    XQ_CALC_MANUAL = 1,
    XQ_CALC_AUTO_NO_TABLE = 2
} XQ_ENUM_END(CalcTypeEnum)

XQ_ENUM_BEGIN(ColWidthUnitEnum) {
    XQ_COL_WIDTH_CHARACTERS = 0,
    XQ_COL_WIDTH_INCHES = 1,
    XQ_COL_WIDTH_MILLIMETRES = 2
} XQ_ENUM_END(ColWidthUnitEnum)

/* A cell's error value. Getters also answer 0 (no error value) and -1 (refused). */
XQ_ENUM_BEGIN(ErrorCodeEnum) {
    XQ_ERROR_CODE_REFUSED = -1,
    XQ_ERROR_CODE_NONE = 0,
    XQ_ERROR_CODE_NULL = 1,
    XQ_ERROR_CODE_DIV0 = 2,
    XQ_ERROR_CODE_VALUE = 3,
    XQ_ERROR_CODE_REF = 4,
    XQ_ERROR_CODE_NAME = 5,
    XQ_ERROR_CODE_NUM = 6,
    XQ_ERROR_CODE_NA = 7,
    XQ_ERROR_CODE_GETTING_DATA = 8,
    XQ_ERROR_CODE_SPILL = 9
} XQ_ENUM_END(ErrorCodeEnum)

XQ_ENUM_BEGIN(HAlignEnum) {
    XQ_H_ALIGN_GENERAL = 0,
    XQ_H_ALIGN_LEFT = 1,
    XQ_H_ALIGN_CENTER = 2,
    XQ_H_ALIGN_RIGHT = 3,
    XQ_H_ALIGN_FILL = 4,
    XQ_H_ALIGN_JUSTIFY = 5,
    XQ_H_ALIGN_CENTER_CONTINUOUS = 6,
    XQ_H_ALIGN_DISTRIBUTED = 7
} XQ_ENUM_END(HAlignEnum)

XQ_ENUM_BEGIN(PageOrientEnum) {
    XQ_PAGE_ORIENT_DEFAULT = 0,
    XQ_PAGE_ORIENT_LANDSCAPE = 1,
    XQ_PAGE_ORIENT_PORTRAIT = 2
} XQ_ENUM_END(PageOrientEnum)

XQ_ENUM_BEGIN(PatternTypeEnum) {
    XQ_PATTERN_NONE = 0,
    XQ_PATTERN_SOLID = 1,
    XQ_PATTERN_DARK_GRAY = 2,
    XQ_PATTERN_MEDIUM_GRAY = 3,
    XQ_PATTERN_LIGHT_GRAY = 4,
    XQ_PATTERN_GRAY125 = 5,
    XQ_PATTERN_GRAY0625 = 6,
    XQ_PATTERN_DARK_HORIZONTAL = 7,
    XQ_PATTERN_DARK_VERTICAL = 8,
    XQ_PATTERN_DARK_UP = 9,
    XQ_PATTERN_DARK_DOWN = 10,
    XQ_PATTERN_DARK_TRELLIS = 11,
    XQ_PATTERN_DARK_GRID = 12,
    XQ_PATTERN_LIGHT_HORIZONTAL = 13,
    XQ_PATTERN_LIGHT_VERTICAL = 14,
    XQ_PATTERN_LIGHT_UP = 15,
    XQ_PATTERN_LIGHT_DOWN = 16,
    XQ_PATTERN_LIGHT_TRELLIS = 17,
    XQ_PATTERN_LIGHT_GRID = 18
} XQ_ENUM_END(PatternTypeEnum)

/* How cell error values are printed. */
XQ_ENUM_BEGIN(PrintErrorEnum) {
    XQ_PRINT_ERRORS_BLANK = 0,
    XQ_PRINT_ERRORS_DASH = 1,
    XQ_PRINT_ERRORS_DISPLAYED = 2,
    XQ_PRINT_ERRORS_NA = 3
} XQ_ENUM_END(PrintErrorEnum)

XQ_ENUM_BEGIN(RowHeightUnitEnum) {
    XQ_ROW_HEIGHT_POINTS = 0,
    XQ_ROW_HEIGHT_INCHES = 1,
    XQ_ROW_HEIGHT_MILLIMETRES = 2
} XQ_ENUM_END(RowHeightUnitEnum)

/* Actions that sheet protection locks, as bits to combine; never refused. 0x0FFF locks every
 * action but the two selections, 0x7FFF every action. */
XQ_ENUM_BEGIN(SheetProtectEnum) {
    XQ_PROTECT_SELECT_LOCKED_CELLS = 0x0001,
    XQ_PROTECT_SELECT_UNLOCKED_CELLS = 0x0002,
    XQ_PROTECT_OBJECTS = 0x0004,
    XQ_PROTECT_SCENARIOS = 0x0008,
    XQ_PROTECT_FORMAT_CELLS = 0x0010,
    XQ_PROTECT_FORMAT_COLUMNS = 0x0020,
    XQ_PROTECT_FORMAT_ROWS = 0x0040,
    XQ_PROTECT_INSERT_COLUMNS = 0x0080,
    XQ_PROTECT_INSERT_ROWS = 0x0100,
    XQ_PROTECT_INSERT_HYPERLINKS = 0x0200,
    XQ_PROTECT_DELETE_COLUMNS = 0x0400,
    XQ_PROTECT_DELETE_ROWS = 0x0800,
    XQ_PROTECT_SORT = 0x1000,
    XQ_PROTECT_AUTO_FILTER = 0x2000,
    XQ_PROTECT_PIVOT_TABLES = 0x4000,
    XQ_PROTECT_ALL_BUT_SELECTION = 0x0FFF,
    XQ_PROTECT_ALL = 0x7FFF
} XQ_ENUM_END(SheetProtectEnum)

XQ_ENUM_BEGIN(SheetStateEnum) {
    XQ_SHEET_VISIBLE = 0,
    XQ_SHEET_HIDDEN = 1,
    XQ_SHEET_VERY_HIDDEN = 2
} XQ_ENUM_END(SheetStateEnum)

/* The function of a table column's cell in the totals row. */
XQ_ENUM_BEGIN(TotalsFuncEnum) {
    XQ_TOTALS_NONE = 0,
    XQ_TOTALS_SUM = 1,
    XQ_TOTALS_AVERAGE = 2,
    XQ_TOTALS_COUNT = 3,
    XQ_TOTALS_COUNT_NUMS = 4,
    XQ_TOTALS_CUSTOM = 5,
    XQ_TOTALS_MIN = 6,
    XQ_TOTALS_MAX = 7,
    XQ_TOTALS_STD_DEV = 8,
    XQ_TOTALS_VAR = 9
} XQ_ENUM_END(TotalsFuncEnum)

XQ_ENUM_BEGIN(UnderlineEnum) {
    XQ_UNDERLINE_NONE = 0,
    XQ_UNDERLINE_SINGLE = 1,
    XQ_UNDERLINE_SINGLE_ACCOUNTING = 2,
    XQ_UNDERLINE_DOUBLE = 3,
    XQ_UNDERLINE_DOUBLE_ACCOUNTING = 4
} XQ_ENUM_END(UnderlineEnum)

XQ_ENUM_BEGIN(VAlignEnum) {
    XQ_V_ALIGN_BOTTOM = 0,
    XQ_V_ALIGN_CENTER = 1,
    XQ_V_ALIGN_TOP = 2,
    XQ_V_ALIGN_JUSTIFY = 3,
    XQ_V_ALIGN_DISTRIBUTED = 4
} XQ_ENUM_END(VAlignEnum)

/* A font's vertical position. */
XQ_ENUM_BEGIN(VertAlignRunEnum) {
    XQ_VERT_ALIGN_BASELINE = 0,
    XQ_VERT_ALIGN_SUBSCRIPT = 1,
    XQ_VERT_ALIGN_SUPERSCRIPT = 2
} XQ_ENUM_END(VertAlignRunEnum)

#undef XQ_ENUM_BEGIN
#undef XQ_ENUM_END

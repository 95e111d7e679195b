#pragma once

/** \file
 *  The enumerations that the interface takes and returns. Values cross the interface as int and
 * are tested as unsigned, so a negative value is out of range. A value out of range changes
 * nothing and leaves `"<parameter>: Invalid parameter value. Please refer to enum <Name> in enum.h"`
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

/** A side of a cell border; 8 and 9 select groups and serve setters only. */
XQ_ENUM_BEGIN(BorderIndexEnum) {
    XQ_BORDER_LEFT = 0, /**< The left side. */
    XQ_BORDER_RIGHT = 1, /**< The right side. */
    XQ_BORDER_TOP = 2, /**< The top side. */
    XQ_BORDER_BOTTOM = 3, /**< The bottom side. */
    XQ_BORDER_INNER_HORIZONTAL = 4, /**< The horizontal lines inside a range. */
    XQ_BORDER_INNER_VERTICAL = 5, /**< The vertical lines inside a range. */
    XQ_BORDER_DIAGONAL_DOWN = 6, /**< The diagonal from top left to bottom right. */
    XQ_BORDER_DIAGONAL_UP = 7, /**< The diagonal from bottom left to top right. */
    XQ_BORDER_OUTLINE = 8, /**< The four outer sides at once (setters only). */
    XQ_BORDER_INNER = 9 /**< Both inner lines at once (setters only). */
} XQ_ENUM_END(BorderIndexEnum)

/** The line style of a border side. */
XQ_ENUM_BEGIN(BorderStyleEnum) {
    XQ_BORDER_STYLE_NONE = 0, /**< No line. */
    XQ_BORDER_STYLE_THIN = 1, /**< Thin line. */
    XQ_BORDER_STYLE_MEDIUM = 2, /**< Medium line. */
    XQ_BORDER_STYLE_THICK = 3, /**< Thick line. */
    XQ_BORDER_STYLE_DOUBLE = 4, /**< Double line. */
    XQ_BORDER_STYLE_DASHED = 5, /**< Dashed line. */
    XQ_BORDER_STYLE_MEDIUM_DASHED = 6, /**< Medium dashed line. */
    XQ_BORDER_STYLE_DASH_DOT = 7, /**< Dash-dot line. */
    XQ_BORDER_STYLE_MEDIUM_DASH_DOT = 8, /**< Medium dash-dot line. */
    XQ_BORDER_STYLE_DASH_DOT_DOT = 9, /**< Dash-dot-dot line. */
    XQ_BORDER_STYLE_MEDIUM_DASH_DOT_DOT = 10, /**< Medium dash-dot-dot line. */
    XQ_BORDER_STYLE_SLANT_DASH_DOT = 11, /**< Slanted dash-dot line. */
    XQ_BORDER_STYLE_DOTTED = 12, /**< Dotted line. */
    XQ_BORDER_STYLE_HAIR = 13 /**< Hairline. */
} XQ_ENUM_END(BorderStyleEnum)

/** The calculation mode; automatic (0) is read back but cannot be set. */
XQ_ENUM_BEGIN(CalcTypeEnum) {
    XQ_CALC_AUTO = 0, /**< Automatic (read only). */
    XQ_CALC_MANUAL = 1, /**< Manual. */
    XQ_CALC_AUTO_NO_TABLE = 2 /**< Automatic except data tables. */
} XQ_ENUM_END(CalcTypeEnum)

/** The unit of a column width. */
XQ_ENUM_BEGIN(ColWidthUnitEnum) {
    XQ_COL_WIDTH_CHARACTERS = 0, /**< Characters of the default font's digit width. */
    XQ_COL_WIDTH_INCHES = 1, /**< Inches. */
    XQ_COL_WIDTH_MILLIMETRES = 2 /**< Millimetres. */
} XQ_ENUM_END(ColWidthUnitEnum)

/** A cell's error value. Getters also answer 0 (no error value) and -1 (refused). */
XQ_ENUM_BEGIN(ErrorCodeEnum) {
    XQ_ERROR_CODE_REFUSED = -1, /**< Getters only: the call was refused. */
    XQ_ERROR_CODE_NONE = 0, /**< Getters only: the cell holds no error value. */
    XQ_ERROR_CODE_NULL = 1, /**< `#NULL!` */
    XQ_ERROR_CODE_DIV0 = 2, /**< `#DIV/0!` */
    XQ_ERROR_CODE_VALUE = 3, /**< `#VALUE!` */
    XQ_ERROR_CODE_REF = 4, /**< `#REF!` */
    XQ_ERROR_CODE_NAME = 5, /**< `#NAME?` */
    XQ_ERROR_CODE_NUM = 6, /**< `#NUM!` */
    XQ_ERROR_CODE_NA = 7, /**< `#N/A` */
    XQ_ERROR_CODE_GETTING_DATA = 8, /**< `#GETTING_DATA` */
    XQ_ERROR_CODE_SPILL = 9 /**< `#SPILL!` */
} XQ_ENUM_END(ErrorCodeEnum)

/** The horizontal alignment of a cell. */
XQ_ENUM_BEGIN(HAlignEnum) {
    XQ_H_ALIGN_GENERAL = 0, /**< Text left, numbers right. */
    XQ_H_ALIGN_LEFT = 1, /**< Left. */
    XQ_H_ALIGN_CENTER = 2, /**< Centred. */
    XQ_H_ALIGN_RIGHT = 3, /**< Right. */
    XQ_H_ALIGN_FILL = 4, /**< The content repeated across the cell. */
    XQ_H_ALIGN_JUSTIFY = 5, /**< Justified. */
    XQ_H_ALIGN_CENTER_CONTINUOUS = 6, /**< Centred across the empty cells to the right. */
    XQ_H_ALIGN_DISTRIBUTED = 7 /**< Spread over the width. */
} XQ_ENUM_END(HAlignEnum)

/** The orientation of the printed page. */
XQ_ENUM_BEGIN(PageOrientEnum) {
    XQ_PAGE_ORIENT_DEFAULT = 0, /**< The printer's default. */
    XQ_PAGE_ORIENT_LANDSCAPE = 1, /**< Landscape. */
    XQ_PAGE_ORIENT_PORTRAIT = 2 /**< Portrait. */
} XQ_ENUM_END(PageOrientEnum)

/** The pattern of a cell fill. */
XQ_ENUM_BEGIN(PatternTypeEnum) {
    XQ_PATTERN_NONE = 0, /**< No fill. */
    XQ_PATTERN_SOLID = 1, /**< Solid: the foreground colour. */
    XQ_PATTERN_DARK_GRAY = 2, /**< 75% grey. */
    XQ_PATTERN_MEDIUM_GRAY = 3, /**< 50% grey. */
    XQ_PATTERN_LIGHT_GRAY = 4, /**< 25% grey. */
    XQ_PATTERN_GRAY125 = 5, /**< 12.5% grey. */
    XQ_PATTERN_GRAY0625 = 6, /**< 6.25% grey. */
    XQ_PATTERN_DARK_HORIZONTAL = 7, /**< Dark horizontal stripes. */
    XQ_PATTERN_DARK_VERTICAL = 8, /**< Dark vertical stripes. */
    XQ_PATTERN_DARK_UP = 9, /**< Dark stripes rising to the right. */
    XQ_PATTERN_DARK_DOWN = 10, /**< Dark stripes falling to the right. */
    XQ_PATTERN_DARK_TRELLIS = 11, /**< Dark trellis. */
    XQ_PATTERN_DARK_GRID = 12, /**< Dark grid. */
    XQ_PATTERN_LIGHT_HORIZONTAL = 13, /**< Light horizontal stripes. */
    XQ_PATTERN_LIGHT_VERTICAL = 14, /**< Light vertical stripes. */
    XQ_PATTERN_LIGHT_UP = 15, /**< Light stripes rising to the right. */
    XQ_PATTERN_LIGHT_DOWN = 16, /**< Light stripes falling to the right. */
    XQ_PATTERN_LIGHT_TRELLIS = 17, /**< Light trellis. */
    XQ_PATTERN_LIGHT_GRID = 18 /**< Light grid. */
} XQ_ENUM_END(PatternTypeEnum)

/** How cell error values are printed. */
XQ_ENUM_BEGIN(PrintErrorEnum) {
    XQ_PRINT_ERRORS_BLANK = 0, /**< As blank cells. */
    XQ_PRINT_ERRORS_DASH = 1, /**< As "--". */
    XQ_PRINT_ERRORS_DISPLAYED = 2, /**< As shown. */
    XQ_PRINT_ERRORS_NA = 3 /**< As `#N/A`. */
} XQ_ENUM_END(PrintErrorEnum)

/** The unit of a row height. */
XQ_ENUM_BEGIN(RowHeightUnitEnum) {
    XQ_ROW_HEIGHT_POINTS = 0, /**< Points (1/72 inch). */
    XQ_ROW_HEIGHT_INCHES = 1, /**< Inches. */
    XQ_ROW_HEIGHT_MILLIMETRES = 2 /**< Millimetres. */
} XQ_ENUM_END(RowHeightUnitEnum)

/** Actions that sheet protection locks, as bits to combine; never refused. 0x0FFF locks every
 *  action but the two selections, 0x7FFF every action. */
XQ_ENUM_BEGIN(SheetProtectEnum) {
    XQ_PROTECT_SELECT_LOCKED_CELLS = 0x0001, /**< Selecting locked cells. */
    XQ_PROTECT_SELECT_UNLOCKED_CELLS = 0x0002, /**< Selecting unlocked cells. */
    XQ_PROTECT_OBJECTS = 0x0004, /**< Editing objects. */
    XQ_PROTECT_SCENARIOS = 0x0008, /**< Editing scenarios. */
    XQ_PROTECT_FORMAT_CELLS = 0x0010, /**< Formatting cells. */
    XQ_PROTECT_FORMAT_COLUMNS = 0x0020, /**< Formatting columns. */
    XQ_PROTECT_FORMAT_ROWS = 0x0040, /**< Formatting rows. */
    XQ_PROTECT_INSERT_COLUMNS = 0x0080, /**< Inserting columns. */
    XQ_PROTECT_INSERT_ROWS = 0x0100, /**< Inserting rows. */
    XQ_PROTECT_INSERT_HYPERLINKS = 0x0200, /**< Inserting hyperlinks. */
    XQ_PROTECT_DELETE_COLUMNS = 0x0400, /**< Deleting columns. */
    XQ_PROTECT_DELETE_ROWS = 0x0800, /**< Deleting rows. */
    XQ_PROTECT_SORT = 0x1000, /**< Sorting. */
    XQ_PROTECT_AUTO_FILTER = 0x2000, /**< Using the auto filter. */
    XQ_PROTECT_PIVOT_TABLES = 0x4000, /**< Using pivot tables. */
    XQ_PROTECT_ALL_BUT_SELECTION = 0x0FFF, /**< Every action but the two selections. */
    XQ_PROTECT_ALL = 0x7FFF /**< Every action. */
} XQ_ENUM_END(SheetProtectEnum)

/** Whether a sheet is shown. */
XQ_ENUM_BEGIN(SheetStateEnum) {
    XQ_SHEET_VISIBLE = 0, /**< Shown. */
    XQ_SHEET_HIDDEN = 1, /**< Hidden; the user can show it again. */
    XQ_SHEET_VERY_HIDDEN = 2 /**< Hidden; only a program can show it again. */
} XQ_ENUM_END(SheetStateEnum)

/** The function of a table column's cell in the totals row. */
XQ_ENUM_BEGIN(TotalsFuncEnum) {
    XQ_TOTALS_NONE = 0, /**< No function. */
    XQ_TOTALS_SUM = 1, /**< Sum. */
    XQ_TOTALS_AVERAGE = 2, /**< Average. */
    XQ_TOTALS_COUNT = 3, /**< Count of non-empty cells. */
    XQ_TOTALS_COUNT_NUMS = 4, /**< Count of numbers. */
    XQ_TOTALS_CUSTOM = 5, /**< A formula of its own (read only). */
    XQ_TOTALS_MIN = 6, /**< Minimum. */
    XQ_TOTALS_MAX = 7, /**< Maximum. */
    XQ_TOTALS_STD_DEV = 8, /**< Standard deviation. */
    XQ_TOTALS_VAR = 9 /**< Variance. */
} XQ_ENUM_END(TotalsFuncEnum)

/** The underline of a font. */
XQ_ENUM_BEGIN(UnderlineEnum) {
    XQ_UNDERLINE_NONE = 0, /**< None. */
    XQ_UNDERLINE_SINGLE = 1, /**< Single. */
    XQ_UNDERLINE_SINGLE_ACCOUNTING = 2, /**< Single, accounting style (under the cell width). */
    XQ_UNDERLINE_DOUBLE = 3, /**< Double. */
    XQ_UNDERLINE_DOUBLE_ACCOUNTING = 4 /**< Double, accounting style. */
} XQ_ENUM_END(UnderlineEnum)

/** The vertical alignment of a cell. */
XQ_ENUM_BEGIN(VAlignEnum) {
    XQ_V_ALIGN_BOTTOM = 0, /**< Bottom. */
    XQ_V_ALIGN_CENTER = 1, /**< Centred. */
    XQ_V_ALIGN_TOP = 2, /**< Top. */
    XQ_V_ALIGN_JUSTIFY = 3, /**< Justified. */
    XQ_V_ALIGN_DISTRIBUTED = 4 /**< Spread over the height. */
} XQ_ENUM_END(VAlignEnum)

/** A font's vertical position. */
XQ_ENUM_BEGIN(VertAlignRunEnum) {
    XQ_VERT_ALIGN_BASELINE = 0, /**< On the baseline. */
    XQ_VERT_ALIGN_SUBSCRIPT = 1, /**< Subscript. */
    XQ_VERT_ALIGN_SUPERSCRIPT = 2 /**< Superscript. */
} XQ_ENUM_END(VertAlignRunEnum)

#undef XQ_ENUM_BEGIN
#undef XQ_ENUM_END

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/include/range.h"
#include "mta/formula/formula_token.h"
#include "mta/formula/parser/formula_lexer.h"

namespace xq::mta::formula {

class model_context;

// Turns the name tokens of formula text into formula tokens; one per parser, chosen by the
// reference mode.
class token_resolver_t {
public:
    token_resolver_t() = default;
    token_resolver_t(const token_resolver_t&) = delete;
    token_resolver_t& operator=(const token_resolver_t&) = delete;
    virtual ~token_resolver_t() = default;

    // The token for the name the lexer token covers, or nothing.
    virtual std::optional<token_t> parse(const lexer_token_t& token) = 0;
    // Whole columns ("A:C", "Sheet!$A:$A") or whole rows ("1:3", "'It''s'!$1:$1") from the
    // texts on either side of the ":", or nothing.
    virtual std::optional<token_t> whole_lines(std::string_view, std::string_view) const { return std::nullopt; }
    // Whether the workbook has a sheet of that name (in any letter case); its table id in id.
    virtual bool names_sheet(std::string_view, int32_t&) const { return false; }
    // The place among the workbook's sheets of the sheet of that table id; -1 when unknown.
    virtual int64_t sheet_position(int32_t) const { return -1; }
    virtual char get_column_sep() const = 0;
    virtual char get_row_sep() const = 0;
    virtual char get_argument_sep() const = 0;
};

class excel_token_resolver_t : public token_resolver_t {
public:
    excel_token_resolver_t(const coord_t& origin, std::string_view formula, model_context& context)
        : m_origin(origin), m_formula(formula), m_context(context)
    {
    }

    char get_column_sep() const override { return ','; }
    char get_row_sep() const override { return ';'; }
    char get_argument_sep() const override { return ','; }

    bool names_sheet(std::string_view sheet, int32_t& id) const override;
    int64_t sheet_position(int32_t id) const override;

protected:
    // A defined-name token when the name exists in that scope, else the undefined-name error.
    token_t defined_name(std::string_view name, int32_t local_sheet_id) const;
    // A name without a sheet: a defined name as above, else a table's name alone, which stands
    // for the table's data ("SUM(Sales)"), else the undefined-name error.
    token_t name_alone(std::string_view name) const;

    const coord_t& m_origin;
    std::string_view m_formula;
    model_context& m_context;
};

// A1 notation: functions, addresses, sheet-qualified and external references, structured
// table references and defined names. Always answers a token.
class excel_a1 : public excel_token_resolver_t {
public:
    using excel_token_resolver_t::excel_token_resolver_t;

    std::optional<token_t> parse(const lexer_token_t& token) override;
    std::optional<token_t> whole_lines(std::string_view first, std::string_view last) const override;

private:
    std::optional<token_t> span_reference(std::string_view name) const;
    std::optional<token_t> sheet_reference(std::string_view sheet, std::string_view address) const;
    token_t sheet_qualified(std::string_view sheet, std::string_view rest) const;
    std::optional<token_t> quoted(std::string_view name) const;
    std::optional<token_t> external_reference(std::string_view name) const;
    std::optional<token_t> linked_reference(std::string_view name) const;
};

// R1C1 notation resolves no name.
class excel_r1c1 : public excel_token_resolver_t {
public:
    using excel_token_resolver_t::excel_token_resolver_t;

    std::optional<token_t> parse(const lexer_token_t&) override { return std::nullopt; }
};

// The end sheets of a 3-D reference with their table ids, the first the one further left in the
// workbook: a span covers the sheets between its ends, whichever it names first.
struct sheet_span {
    std::string first;
    std::string last;
    int32_t first_id = 0;
    int32_t last_id = 0;
    // Written with its ends the other way round ("Sheet3:Sheet1").
    bool reversed = false;
};

// The sheets of a span quoted whole ("Sheet 2:It's", unquoted), when both name sheets.
std::optional<sheet_span> quoted_span(const token_resolver_t& resolver, std::string_view sheets);

// The sheets of a 3-D reference written over three lexer tokens: the name before ":" (plain, or
// quoted whole as LibreOffice writes it: 'First one':'Last'!A1) and the name of a reference on
// another sheet after it. The name before ":" is a sheet when both name sheets, whatever it
// looks like ("Sheet1:Sheet3!A1", "S1:S3!A1").
std::optional<sheet_span> span_sheets(const token_resolver_t& resolver, std::string_view first, std::string_view last);

// A reference of a 3-D span ("First:Last!A1"): its cells unbound (table id 0), as a reference
// into another workbook, and its last text the sheets "First:Last"; the engine does not
// evaluate it. False unless the token is a cell or a range.
bool make_span_reference(token_t& token, std::string span);

// Whether the token is a reference of a 3-D span, as make_span_reference makes it.
bool is_span_reference(const token_t& token);

// The sheet a name writes before its "!" ("Other!A1", "'It''s'!A1"), unquoted; nothing without one.
std::optional<std::string> written_sheet(std::string_view name);

// What a name writes in brackets before a sheet, or before the "!" of a name, which can only be
// the number of one of the workbook's links to external workbooks: "2" for "[2]Data!A1",
// "'[2]My data'!A1", "[2]!Rate", and quoted after a folder or file: "'C:\d\[2]Data'!A1",
// "'x[2]A:B'!A1"; "x" for "'[x]Data'!A1". Nothing for another name, and for "[0]!Name", a name
// of this workbook.
std::optional<std::string> written_link(std::string_view name);

// The text a lexer token covers; empty when its stop lies before its start.
std::string_view lexer_text(std::string_view formula, const lexer_token_t& token);

} // namespace xq::mta::formula

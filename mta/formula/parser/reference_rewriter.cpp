#include "mta/formula/parser/reference_rewriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/include/ascii.h"
#include "common/include/column_letters.h"
#include "common/include/limits.h"
#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/formula/address_translation.h"
#include "mta/formula/model_context.h"
#include "mta/formula/parser/formula_lexer.h"
#include "mta/formula/parser/formula_parser.h"
#include "mta/formula/parser/function_parameters.h"
#include "mta/formula/parser/structured_reference.h"
#include "mta/formula/parser/token_resolver.h"

namespace xq::mta::formula {

namespace {

// One reference found in the text: the bytes it covers and what it says.
struct found_reference {
    std::size_t start;
    std::size_t stop;
    std::size_t prefix; // bytes of the sheet name and "!"
    bool single;        // one cell, written without ":"
    text_reference ref;
    // A sheet's local name ("Data!Rate"): its reference is the whole sheet, which no edit
    // moves, so only its sheet follows.
    bool name = false;
    std::optional<sheet_span> span;
    std::size_t token = 0; // the first lexer token
};

// A stored corner with its relative parts read from row 1, column 1; nothing past the sheet.
std::optional<ref_t> absolute_corner(ref_t corner)
{
    const Limits& limits = Limits::get();
    const std::optional<int32_t> row = corner.row_abs ? corner.row : relative_to_absolute(corner.row, 1, limits.last_row);
    const std::optional<int32_t> col = corner.col_abs ? corner.col : relative_to_absolute(corner.col, 1, limits.last_col);
    if (!row || !col || !limits.valid_row(*row) || !limits.valid_col(*col))
        return std::nullopt;
    corner.row = *row;
    corner.col = *col;
    return corner;
}

// The corners in order along each axis, each part keeping its own "$".
range_t ordered(ref_t first, ref_t last)
{
    if (first.row > last.row) {
        std::swap(first.row, last.row);
        std::swap(first.row_abs, last.row_abs);
    }
    if (first.col > last.col) {
        std::swap(first.col, last.col);
        std::swap(first.col_abs, last.col_abs);
    }
    last.table_id = first.table_id;
    return range_t(first, last);
}

// The sheet a name token names before its "!", unquoted, and the bytes up to the "!".
std::pair<std::string, std::size_t> sheet_of(std::string_view name)
{
    const std::size_t bang = name.rfind('!');
    if (bang == std::string_view::npos)
        return {};
    std::string_view written = name.substr(0, bang);
    if (written.size() < 2 || written.front() != '\'' || written.back() != '\'')
        return {std::string(written), bang + 1};
    std::string sheet;
    written = written.substr(1, written.size() - 2);
    for (std::size_t i = 0; i < written.size(); ++i) {
        sheet += written[i];
        if (written[i] == '\'' && i + 1 < written.size() && written[i + 1] == '\'')
            ++i;
    }
    return {std::move(sheet), bang + 1};
}

void write_col(std::string& out, const ref_t& corner)
{
    if (corner.col_abs)
        out += '$';
    out += to_column_name(corner.col);
}

void write_row(std::string& out, const ref_t& corner)
{
    if (corner.row_abs)
        out += '$';
    out += std::to_string(corner.row);
}

std::string body_of(const text_reference& ref, bool single)
{
    std::string out;
    const auto part = [&](const ref_t& corner) {
        if (!ref.whole_rows)
            write_col(out, corner);
        if (!ref.whole_columns)
            write_row(out, corner);
    };
    part(ref.range.first);
    if (!single) {
        out += ':';
        part(ref.range.last);
    }
    return out;
}

// Cuts the text into references with the engine's lexer and resolver, as the parser does.
class reference_finder {
public:
    reference_finder(model_context& context, int32_t table_id, std::string_view text)
        : m_context(context), m_origin(table_id, 1, 1), m_text(text), m_resolver(m_origin, text, context),
          m_tokens(lexed(text)), m_parameters(parameter_tokens(text, m_tokens)), m_scopes(text, m_tokens)
    {
    }

    // Whether the name written at the reference would be a parameter of a LET or LAMBDA around
    // it; asked of the references in text order.
    bool shadowed(const found_reference& found, std::string_view name) { return m_scopes.at(found.token, name); }

    bool lexed_whole() const
    {
        for (const lexer_token_t& token : m_tokens)
            if (token.get_lexer_opcode() == lexer_opcode_t::unterminated_string)
                return false;
        return true;
    }

    // Whether the parentheses close in order and nest deeper than the parser reads: the parser
    // refuses such a text for its depth, while the lexer still cuts it into its references.
    bool too_deep_to_parse() const
    {
        int32_t depth = 0;
        int32_t deepest = 0;
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (text_of(i) == "(")
                deepest = std::max(deepest, ++depth);
            else if (text_of(i) == ")" && --depth < 0)
                return false;
        }
        return depth == 0 && deepest > max_formula_nesting;
    }

    std::vector<found_reference> find()
    {
        std::vector<found_reference> found;
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (const std::optional<std::size_t> last = other_workbook(i)) {
                i = *last;
            } else if (auto spanned = span_reference(i)) {
                i = spanned->second;
                found.push_back(std::move(spanned->first));
            } else if (auto lines = whole_lines(i)) {
                if (!names_no_sheet(lines->ref))
                    found.push_back(std::move(*lines));
                i += 2;
            } else if (std::ranges::binary_search(m_parameters, i)) {
                // A parameter of LET or LAMBDA is the call's own name, whatever the workbook holds.
            } else if (auto cells = cell_reference(i)) {
                i = cells->second;
                if (!names_no_sheet(cells->first.ref))
                    found.push_back(std::move(cells->first));
            } else if (auto name = local_name(i)) {
                found.push_back(std::move(*name));
            } else if (auto table = structured(i)) {
                found.push_back(std::move(*table));
            }
        }
        return found;
    }

private:
    static std::vector<lexer_token_t> lexed(std::string_view text)
    {
        formula_lexer_t lexer(text);
        lexer.tokenize();
        return std::move(lexer.lexer_tokens());
    }

    std::string_view text_of(std::size_t i) const { return lexer_text(m_text, m_tokens[i]); }

    // A 3-D reference: "First:Last!A1" or "'First':'Last'!A1" in three or more lexer tokens, or
    // "'First:Last'!A1" in one; the index of its last lexer token.
    std::optional<std::pair<found_reference, std::size_t>> span_reference(std::size_t i)
    {
        if (!is(i, lexer_opcode_t::name))
            return std::nullopt;
        const std::string_view first = text_of(i);
        if (colon_at(i + 1) && is(i + 2, lexer_opcode_t::name))
            if (std::optional<sheet_span> span = span_sheets(m_resolver, first, text_of(i + 2))) {
                auto cells = lines_or_cells(i + 2);
                if (!cells)
                    return std::nullopt;
                cells->first.prefix += cells->first.start - m_tokens[i].start();
                cells->first.start = m_tokens[i].start();
                cells->first.span = std::move(span);
                return cells;
            }
        if (first.front() != '\'')
            return std::nullopt;
        const std::optional<std::string> sheets = written_sheet(first);
        std::optional<sheet_span> span = sheets ? quoted_span(m_resolver, *sheets) : std::nullopt;
        if (!span)
            return std::nullopt;
        auto cells = lines_or_cells(i);
        if (cells)
            cells->first.span = std::move(span);
        return cells;
    }

    // Whole lines ("A:C", "5:5") or cells from the lexer token i on; the index of the last token.
    std::optional<std::pair<found_reference, std::size_t>> lines_or_cells(std::size_t i)
    {
        if (auto lines = whole_lines(i))
            return std::pair{std::move(*lines), i + 2};
        return cell_reference(i);
    }

    // A reference into another workbook ("[1]Sheet1!A1:B2", "[1]Sheet1!A:A"), which no edit of
    // this one moves: the index of its last lexer token, its range's end included.
    std::optional<std::size_t> other_workbook(std::size_t i)
    {
        if (!is(i, lexer_opcode_t::name))
            return std::nullopt;
        const bool range = colon_at(i + 1) && (is(i + 2, lexer_opcode_t::name) || is(i + 2, lexer_opcode_t::number));
        if (range)
            if (const std::optional<token_t> lines = m_resolver.whole_lines(text_of(i), text_of(i + 2)); lines)
                return lines->texts[0] ? std::optional(i + 2) : std::nullopt;
        const std::optional<token_t> token = m_resolver.parse(m_tokens[i]);
        if (!token || token->opcode != opcode_t::ref || !token->texts[0])
            return std::nullopt;
        return range ? i + 2 : i;
    }
    bool is(std::size_t i, lexer_opcode_t kind) const
    {
        return i < m_tokens.size() && m_tokens[i].get_lexer_opcode() == kind;
    }
    bool colon_at(std::size_t i) const { return is(i, lexer_opcode_t::op) && text_of(i) == ":"; }

    std::optional<found_reference> whole_lines(std::size_t i) const
    {
        const auto side = [&](std::size_t at) { return is(at, lexer_opcode_t::name) || is(at, lexer_opcode_t::number); };
        if (!side(i) || !colon_at(i + 1) || !side(i + 2))
            return std::nullopt;
        const std::optional<token_t> token = m_resolver.whole_lines(text_of(i), text_of(i + 2));
        if (!token || token->opcode != opcode_t::range)
            return std::nullopt;
        const range_t& range = std::get<range_t>(token->value);
        const std::string_view last = text_of(i + 2);
        const bool columns = !last.empty() && column_letter_value(last.back()) != 0;
        return make(i, i + 2, range.first, range.last, columns, !columns);
    }

    // A cell ("A1") or a range of two cells ("A1:B2"); the index of its last lexer token.
    std::optional<std::pair<found_reference, std::size_t>> cell_reference(std::size_t i)
    {
        const std::optional<ref_t> first = cell(i);
        if (!first)
            return std::nullopt;
        if (colon_at(i + 1))
            if (const std::optional<ref_t> last = cell(i + 2)) {
                ref_t end = *last;
                end.table_id = first->table_id;
                if (auto range = make(i, i + 2, *first, end, false, false))
                    return std::pair{std::move(*range), i + 2};
                return std::nullopt;
            }
        if (auto single = make(i, i, *first, *first, false, false))
            return std::pair{std::move(*single), i};
        return std::nullopt;
    }

    std::optional<ref_t> cell(std::size_t i)
    {
        if (!is(i, lexer_opcode_t::name))
            return std::nullopt;
        std::optional<token_t> token = m_resolver.parse(m_tokens[i]);
        // References into other workbooks carry their texts and no sheet of this one.
        if (!token || token->opcode != opcode_t::ref || token->texts[0])
            return std::nullopt;
        return std::get<ref_t>(token->value);
    }

    std::optional<found_reference> local_name(std::size_t i)
    {
        if (!is(i, lexer_opcode_t::name) || text_of(i).find('!') == std::string_view::npos)
            return std::nullopt;
        const std::optional<token_t> token = m_resolver.parse(m_tokens[i]);
        if (!token || token->opcode != opcode_t::defined_name)
            return std::nullopt;
        const int32_t sheet = std::get<defined_name_key>(token->value).local_sheet_id;
        if (sheet < 0)
            return std::nullopt;
        std::optional<found_reference> found = whole_sheet(i, sheet);
        if (found)
            found->name = true;
        return found;
    }

    // A structured reference, or a table's name alone ("Sales"), which names its data.
    std::optional<found_reference> structured(std::size_t i)
    {
        if (!is(i, lexer_opcode_t::name))
            return std::nullopt;
        std::optional<token_t> token = m_resolver.parse(m_tokens[i]);
        if (!token)
            return std::nullopt;
        std::optional<tabledef_ref> table;
        if (token->opcode == opcode_t::table_ref)
            table = std::move(std::get<tabledef_ref>(token->value));
        else
            table = joining_items(text_of(i));
        if (!table)
            return std::nullopt;
        std::optional<found_reference> found = whole_sheet(i, 0);
        if (found)
            found->ref.table = std::move(table);
        return found;
    }

    // A loaded reference joining items that no formula set anew joins ("Sales[[#This Row],[#Data]]"),
    // which the parser takes for an undefined name: its table's and columns' names still follow.
    static std::optional<tabledef_ref> joining_items(std::string_view name)
    {
        const std::size_t bracket = name.find_first_of("'[!");
        if (bracket == std::string_view::npos || name[bracket] != '[' || !joins_items_files_lack(name, bracket))
            return std::nullopt;
        return read_structured_reference_as_written(name, bracket);
    }

    // The token as a reference to every cell of the sheet, each corner fixed.
    std::optional<found_reference> whole_sheet(std::size_t i, int32_t sheet) const
    {
        const Limits& limits = Limits::get();
        ref_t first(sheet, limits.first_row, limits.first_col);
        ref_t last(sheet, limits.last_row, limits.last_col);
        first.row_abs = first.col_abs = last.row_abs = last.col_abs = true;
        return make(i, i, first, last, false, false);
    }

    std::optional<found_reference> make(std::size_t from, std::size_t to, const ref_t& first, const ref_t& last,
                                        bool columns, bool rows) const
    {
        const std::optional<ref_t> a = absolute_corner(first);
        const std::optional<ref_t> b = absolute_corner(last);
        if (!a || !b)
            return std::nullopt;
        found_reference found{m_tokens[from].start(), m_tokens[to].stop(), 0, from == to, {}, false, std::nullopt, from};
        found.ref.range = ordered(*a, *b);
        found.ref.whole_columns = columns;
        found.ref.whole_rows = rows;
        std::tie(found.ref.sheet, found.prefix) = sheet_of(text_of(from));
        return found;
    }

    // The resolver takes a sheet name the workbook does not have (a sheet since deleted, a
    // link into another workbook) for the context's own sheet; such a reference is no
    // reference to it. A table in no workbook, or without a name, takes every name for its own.
    bool names_no_sheet(const text_reference& ref) const
    {
        const int32_t own = m_context.get_table_id();
        const std::string_view name = m_context.get_table_name();
        return !ref.sheet.empty() && ref.range.first.table_id == own && m_context.get_table(own) && !name.empty()
               && !equal_ignoring_case(ref.sheet, name);
    }

    const model_context& m_context;
    coord_t m_origin;
    std::string_view m_text;
    excel_a1 m_resolver;
    std::vector<lexer_token_t> m_tokens;
    std::vector<std::size_t> m_parameters; // ascending
    parameters_in_scope m_scopes;
};

// The sheets of a 3-D reference as a reference writes them: "First:Last" when neither needs
// quotes, else quoted whole ('Q1:Q4'); the one sheet when both ends are the same. Two ends that
// differ in case only may be two sheets of a loaded file.
std::string span_prefix(const std::string& first, const std::string& last)
{
    if (first == last)
        return sheet_prefix(first);
    if (sheet_prefix(first) == first && sheet_prefix(last) == last)
        return first + ':' + last;
    return sheet_prefix(first + ':' + last);
}

// Whether an end of a 3-D reference's sheets is written without quotes though it needs them
// ("Q1:Q4", "Q1:'Q4'"). A sheet name without quotes holds neither ':' nor an apostrophe.
bool bare_end_needs_quotes(std::string_view written)
{
    const auto needs = [](std::string_view sheet) { return sheet_prefix(sheet) != sheet; };
    if (written.empty())
        return false;
    if (written.front() != '\'' && needs(written.substr(0, written.find(':'))))
        return true;
    return written.back() != '\'' && needs(written.substr(written.rfind(':') + 1));
}

// A 3-D reference shown to the visitor as the references it stands for, and written anew; nothing
// when it is unchanged. Its cells, seen from no sheet, move when the formula is copied. Each end,
// named, is renamed with its sheet; deleted with it, it gives way to the sheet the visitor names,
// and the span shrinks to the sheets left; "#REF!" when none is named or both ends go. Its cells
// are on every sheet of the span: an end whose cells alone are deleted or moved, by a line edit
// of that sheet, does not change it; a span of one sheet has all its cells there and follows them.
std::optional<std::string> respanned(const found_reference& found, std::string_view text, const reference_visitor& visit)
{
    const sheet_span& span = *found.span;
    const int32_t cells_on = span.first_id == span.last_id ? span.first_id : -1;
    using end = text_reference::span_end;
    const auto probe = [&](int32_t id, const std::string& sheet, end which) {
        text_reference ref = found.ref;
        ref.range.first.table_id = id;
        ref.range.last.table_id = id;
        ref.sheet = sheet;
        ref.end = which;
        visit(ref);
        return ref;
    };
    const text_reference cells = probe(cells_on, {}, end::none);
    const auto end_deleted = [&](const text_reference& named, int32_t id) {
        return named.deleted && !probe(id, {}, end::none).deleted;
    };
    const text_reference first = probe(span.first_id, span.first, end::first);
    const text_reference last = probe(span.last_id, span.last, end::last);
    const bool first_gone = end_deleted(first, span.first_id);
    const bool last_gone = end_deleted(last, span.last_id);
    if (cells.deleted || (first_gone && last_gone) || (first_gone && first.sheet == span.first)
        || (last_gone && last.sheet == span.last))
        return "#REF!";
    text_reference unmoved = found.ref;
    unmoved.range.first.table_id = cells_on;
    unmoved.range.last.table_id = cells_on;
    const bool moved = !(cells.range == unmoved.range);
    if (first.sheet == span.first && last.sheet == span.last && !moved)
        return std::nullopt;
    const std::string prefix = span_prefix(first.sheet, last.sheet);
    if (moved)
        return prefix + '!' + body_of(cells, found.single);
    const std::size_t bang = found.start + found.prefix - 1;
    return prefix + std::string(text.substr(bang, found.stop + 1 - bang));
}

// Whether the text may name a sheet with_sheet_names_written writes anew, read from the lexer's
// tokens alone: a name written bare that needs quotes, a span quoted whole, or a name before ":"
// and a sheet-qualified one after it. Most formulas naming other sheets need no more look.
bool may_write_sheets_anew(std::string_view text)
{
    formula_lexer_t lexer(text);
    lexer.tokenize();
    const std::vector<lexer_token_t>& tokens = lexer.lexer_tokens();
    const auto is = [&](std::size_t i, lexer_opcode_t kind) {
        return i < tokens.size() && tokens[i].get_lexer_opcode() == kind;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!is(i, lexer_opcode_t::name))
            continue;
        const std::string_view name = lexer_text(text, tokens[i]);
        if (const std::optional<std::string> sheet = written_sheet(name)) {
            if (name.front() == '\'' ? sheet->find(':') != std::string::npos : sheet_prefix(*sheet) != *sheet)
                return true;
        }
        if (is(i + 1, lexer_opcode_t::op) && lexer_text(text, tokens[i + 1]) == ":" && is(i + 2, lexer_opcode_t::name)
            && lexer_text(text, tokens[i + 2]).find('!') != std::string_view::npos)
            return true;
    }
    return false;
}

// A loaded reference joining items no formula set anew joins ("Sales[[#This Row],[#Data]]") reads
// as an undefined name: the text is read with a cell in its place, which stands where any
// reference does.
std::string with_joined_items_as_cells(std::string_view text)
{
    if (text.find('[') == std::string_view::npos)
        return std::string(text);
    return with_structured_references_replaced(text, [](std::string_view name, std::size_t bracket) {
        return joins_items_files_lack(name, bracket) ? std::optional<std::string>("A1") : std::nullopt;
    });
}

bool parses(model_context& context, int32_t table_id, std::string_view text)
{
    try {
        const std::string read = with_joined_items_as_cells(text);
        formula_parser parser(context, coord_t(table_id, 1, 1), read);
        return parser.parse();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<std::string> rewrite_references(model_context& context, int32_t table_id, std::string_view text,
                                              const reference_visitor& visit, bool parsed)
{
    // Only A1 texts are read; a context without a notation holds no parsed formula.
    if (context.get_reference_mode() != 3)
        return std::nullopt;
    reference_finder finder(context, table_id, text);
    std::string out;
    std::size_t copied = 0;
    for (found_reference& found : finder.find()) {
        if (found.span) {
            const std::optional<std::string> written = respanned(found, text, visit);
            if (!written)
                continue;
            out.append(text.substr(copied, found.start - copied));
            out += *written;
            copied = found.stop + 1;
            continue;
        }
        const text_reference before = found.ref;
        visit(found.ref);
        const text_reference& after = found.ref;
        if (after.table && !after.deleted) {
            // A structured reference changes only by the names of its table and columns.
            const std::string_view written = text.substr(found.start, found.stop + 1 - found.start);
            std::optional<std::string> renamed = renamed_structured_reference(written, written.find('['), *after.table);
            if (!renamed)
                continue;
            // A table's new name alone would name a parameter of that name around it: the
            // table's data is written out in full, which no parameter takes.
            if (written.find('[') == std::string_view::npos && finder.shadowed(found, *renamed))
                *renamed += "[#Data]";
            out.append(text.substr(copied, found.start - copied));
            out += *renamed;
            copied = found.stop + 1;
            continue;
        }
        if (!after.deleted && after.range == before.range && after.sheet == before.sheet)
            continue;
        out.append(text.substr(copied, found.start - copied));
        if (after.deleted) {
            out += "#REF!";
        } else {
            if (after.sheet == before.sheet)
                out.append(text.substr(found.start, found.prefix));
            else if (!after.sheet.empty())
                out += sheet_prefix(after.sheet) + '!';
            if (found.name)
                out.append(text.substr(found.start + found.prefix, found.stop + 1 - found.start - found.prefix));
            else
                out += body_of(after, found.single);
        }
        copied = found.stop + 1;
    }
    if (copied == 0)
        return std::nullopt;
    if (!finder.lexed_whole() || !(parsed || parses(context, table_id, text) || finder.too_deep_to_parse())) {
        runtime_message::get().add_msg("The formula could not be parsed, its references are left as they are: "
                                       + std::string(text));
        return std::nullopt;
    }
    out.append(text.substr(copied));
    return out;
}

std::optional<std::string> with_sheet_names_written(model_context& context, int32_t table_id, std::string_view text)
{
    if (context.get_reference_mode() != 3 || text.find('!') == std::string_view::npos || !may_write_sheets_anew(text))
        return std::nullopt;
    reference_finder finder(context, table_id, text);
    std::string out;
    std::size_t copied = 0;
    for (const found_reference& found : finder.find()) {
        if (found.prefix <= 1 || found.ref.table)
            continue;
        const std::size_t length = found.prefix - 1;
        const std::string_view written = text.substr(found.start, length);
        std::string wanted;
        if (found.span) {
            if (!found.span->reversed && !bare_end_needs_quotes(written))
                continue;
            wanted = span_prefix(found.span->first, found.span->last);
        } else {
            wanted = sheet_prefix(found.ref.sheet);
            if (written.front() == '\'' || wanted == written)
                continue;
        }
        out.append(text.substr(copied, found.start - copied)).append(wanted);
        copied = found.start + length;
    }
    if (copied == 0)
        return std::nullopt;
    return out.append(text.substr(copied));
}

std::string sheet_prefix(std::string_view sheet)
{
    bool plain = !sheet.empty() && !is_digit(sheet.front());
    for (const char c : sheet)
        plain = plain && (is_letter(c) || is_digit(c) || c == '_' || c == '.' || static_cast<unsigned char>(c) >= 0x80);
    // A name a reader could take for a cell ("A1", "RC", "R1C1") needs quotes too, not the one
    // letter R or C, which no reader takes for a cell before a "!".
    if (plain && !(sheet.size() > 1 && reads_as_cell_reference(sheet)))
        return std::string(sheet);
    std::string quoted = "'";
    for (const char c : sheet) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + '\'';
}

} // namespace xq::mta::formula

#include "mta/table/formula_model/table_formula_model.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/include/general_error.h"
#include "common/include/name_rules.h"
#include "common/include/runtime_message.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/formula_cell_queue.h"
#include "mta/formula/formula_cell_register.h"
#include "mta/formula/parser/formula_parser.h"
#include "mta/formula/parser/formula_syntax.h"
#include "mta/formula/parser/function_parameters.h"
#include "mta/formula/parser/reference_rewriter.h"
#include "mta/table/table/table.h"

namespace xq::mta::formula {

namespace {

// The formula cell at the first corner of a range, found in the range's own table.
formula_cell* formula_at(const model_context& context, const range_t& range)
{
    const model_context* owner = context_of_table(context, range.first.table_id);
    return owner ? owner->get_formula_cell(coord_t(range.first.table_id, range.first.row, range.first.col))
                 : nullptr;
}

// Why a structured reference names nothing: the undefined name of one naming a table the
// workbook lacks ("NoTable") or a column its table lacks ("Tbl[NoCol]"), or that one without a
// table name ("[Q1]") stands outside a table of its sheet, which it would name. Nothing when
// each is there.
std::optional<std::string> unknown_table_part(const model_context& context, const coord_t& where,
                                              const std::vector<token_t>& tokens)
{
    Table* own = context.get_table(context.get_table_id());
    if (!own)
        return std::nullopt;
    const auto has_column = [](const tabledef_t& def, std::string_view column) {
        for (std::size_t i = 0; i < def.get_column_num(); ++i)
            if (equal_ignoring_case(def.get_column_name(i), column))
                return true;
        return false;
    };
    for (const token_t& token : tokens) {
        const auto* ref = std::get_if<tabledef_ref>(&token.value);
        if (!ref)
            continue;
        const tabledef_t* def = ref->table_name.empty() ? own->get_tabledef_manager().tabledef_at(where.row, where.col)
                                                        : own->workbook_tabledef(ref->table_name);
        if (!def && ref->table_name.empty())
            return std::string(unnamed_table_outside);
        if (!def)
            return "Undefined name: " + ref->table_name;
        for (const std::string& column : {ref->first_column, ref->second_column})
            if (!column.empty() && !has_column(*def, column))
                return "Undefined name: " + std::string(def->get_display_name()) + '[' + column + ']';
    }
    return std::nullopt;
}

// Whether tokens, a defined name's, may give a LAMBDA: they call a function or use a name.
bool may_give_function(const std::vector<token_t>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const bool called = i + 1 < tokens.size() && tokens[i + 1].opcode == opcode_t::open_paren;
        if (tokens[i].opcode == opcode_t::defined_name || (tokens[i].opcode == opcode_t::function && called))
            return true;
    }
    return false;
}

// The first defined name the tokens call ("Num(1)") that holds no LAMBDA nor anything that could
// give one: constants, references and operators alone ("42", "S!$A$1:$A$3"). A loaded name, kept
// as text, is parsed for it here.
std::optional<std::string> uncallable_name(model_context& context, const coord_t& where,
                                           const std::vector<token_t>& tokens)
{
    const Table* own = context.get_table(context.get_table_id());
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        const auto* key = std::get_if<defined_name_key>(&tokens[i].value);
        if (!key || tokens[i + 1].opcode != opcode_t::open_paren || key->local_sheet_id == parameter_scope
            || key->local_sheet_id == external_scope)
            continue;
        const std::vector<token_t>* held = context.get_tokens_for_defined_name(*key);
        std::vector<token_t> parsed;
        if (held && held->empty() && own) {
            try {
                formula_parser parser(context, where, own->get_defined_name_expr(*key));
                if (parser.parse())
                    parsed = std::move(parser.get_tokens());
            } catch (const std::exception&) {
                // A name whose text does not parse may hold anything.
            }
            held = &parsed;
        }
        if (held && !held->empty() && !may_give_function(*held))
            return std::string(key->name);
    }
    return std::nullopt;
}

} // namespace

class table_formula_model::impl {
public:
    // One shared formula: the cells met so far and its master's text.
    struct shared_formula_item {
        int32_t count = 0;
        std::string expr;
    };

    explicit impl(formula_model_context& context) : context(context) {}

    // A master (both corners of its ref set) starts its index afresh; a dependent counts up
    // and needs its master first.
    void count_shared(const formula_cell& cell)
    {
        const formula_prop_t& prop = cell.get_prop();
        if (prop.t != formula_type_enum::shared)
            return;
        if (prop.shared_master()) {
            shared[prop.si] = shared_formula_item{1, std::string(cell.get_expr())};
            return;
        }
        const auto found = shared.find(prop.si);
        if (found == shared.end())
            throw formula_exception("Shared formula not found.");
        ++found->second.count;
    }

    formula_model_context& context;
    std::unordered_map<int32_t, shared_formula_item> shared;
};

table_formula_model::table_formula_model(formula_model_context& context) : m_impl(std::make_unique<impl>(context)) {}

table_formula_model::~table_formula_model() = default;

formula_model_context& table_formula_model::context() const
{
    return m_impl->context;
}

formula_cell_register& table_formula_model::formula_register()
{
    return formula::formula_register();
}

range_set_t table_formula_model::get_formulas_in_range(const range_t& range) const
{
    return formula_register().get_formulas_in_range(m_impl->context, range);
}

bool table_formula_model::set_formula(const coord_t& where, std::string_view expr)
{
    auto cell = std::make_unique<formula_cell>(m_impl->context, where, expr);
    // Parsed from the cell's own copy, which the text tokens view.
    std::optional<std::vector<token_t>> tokens = parse_or_refuse(where, cell->get_expr());
    if (!tokens)
        return false;
    // Kept as files write it: sheet names a reader would misread quoted, spans in sheet order.
    if (std::optional<std::string> written = with_sheet_names_written(m_impl->context, where.table_id, cell->get_expr())) {
        cell->set_expr__(*written);
        tokens = parse_formula_expr(where, cell->get_expr(), false);
    }
    cell->tokens() = std::move(*tokens);
    set_formula__(cell.release());
    return true;
}

void table_formula_model::set_formula__(formula_cell* cell)
{
    std::unique_ptr<formula_cell> owned(cell);
    m_impl->count_shared(*owned);
    owned->get_reference_tokens__();
    // The cell about to be replaced gives up its own registration first, so that nothing of
    // the new one goes with it.
    formula_cell* replaced = m_impl->context.get_formula_cell(owned->coordinate());
    if (replaced && replaced != owned.get())
        formula_register().Unregister(*replaced);
    formula_register().Register(*owned);
    m_impl->context.set_formula_cell(owned.release());
}

void table_formula_model::retext(formula_cell& cell, std::string_view expr)
{
    cell.set_expr__(expr);
    if (std::as_const(cell).tokens().empty())
        return;
    cell.tokens() = parse_formula_expr(cell.coordinate(), cell.get_expr(), false);
    cell.reference_tokens__().clear();
    cell.set_status__(formula_status_enum::created);
    cell.get_reference_tokens__();
    formula_register().Register(cell);
}

void table_formula_model::remove_formulas(const range_t& range)
{
    if (range.first.table_id != m_impl->context.get_table_id())
        throw std::invalid_argument("the range:" + range.to_string()
                                    + " is not on the current grid while removing formulas in a range.");
    if (range.last.table_id != range.first.table_id)
        throw std::invalid_argument("the range:" + range.to_string()
                                    + " is not on the same grid while removing formulas in a range.");
    for (const range_t& found : formula_register().get_formulas_in_range(m_impl->context, range))
        if (const formula_cell* cell = formula_at(m_impl->context, found))
            formula_register().Unregister(*cell);
}

std::vector<token_t> table_formula_model::parse_formula_expr(const coord_t& where, std::string_view text,
                                                             bool) const
{
    try {
        formula_parser parser(m_impl->context, where, text);
        if (parser.parse())
            return std::move(parser.get_tokens());
    } catch (const std::exception&) {
        // A text that does not parse has no tokens.
    }
    return {};
}

std::optional<std::vector<token_t>> table_formula_model::parse_or_refuse(const coord_t& where,
                                                                         std::string_view text) const
{
    // Before the parser, which takes such a name for the cell or for an undefined name.
    if (const std::optional<std::string> problem = parameter_name_problem(text)) {
        refuse(*problem);
        return std::nullopt;
    }
    if (const std::optional<std::string> name = name_joining_items_files_lack(text)) {
        refuse("A table reference joins only the items [#Headers],[#Data] and [#Data],[#Totals], before its columns: "
               + *name);
        return std::nullopt;
    }
    // Before the parser too, which takes a text in brackets that is no link number for a sheet or name.
    if (const std::optional<std::string> linked = name_of_unlinked_workbook(m_impl->context, text)) {
        refuse("The workbook links to no external workbook of that number: " + *linked);
        return std::nullopt;
    }
    try {
        formula_parser parser(m_impl->context, where, text);
        if (!parser.parse())
            return std::nullopt;
        if (!is_whole_expression(parser.get_tokens())) {
            refuse("Error in parsing formula: " + std::string(text));
            return std::nullopt;
        }
        if (const std::optional<std::string> name = uncallable_name(m_impl->context, where, parser.get_tokens())) {
            refuse("A defined name that holds no LAMBDA cannot be called: " + *name);
            return std::nullopt;
        }
        std::optional<std::string> problem;
        if (const std::optional<std::string> name = name_of_unknown_sheet(m_impl->context, where, text))
            problem = "Undefined name: " + *name;
        else
            problem = unknown_table_part(m_impl->context, where, parser.get_tokens());
        if (problem) {
            refuse(*problem);
            return std::nullopt;
        }
        if (!refers_within_sheet(parser.get_tokens())) {
            refuse("Invalid reference: the formula refers past the sheet's last row or column: " + std::string(text));
            return std::nullopt;
        }
        return std::move(parser.get_tokens());
    } catch (const std::runtime_error& error) {
        refuse(error.what());
        return std::nullopt;
    }
}

void table_formula_model::set_modified_cells(const range_set_t& ranges, bool calculate)
{
    const std::vector<range_t> dirty = formula_register().sort_dirty_formula_cells(m_impl->context, ranges, nullptr);
    if (calculate) {
        calc_sorted_formula_cells__(dirty, true, 0);
        return;
    }
    // A dependent may lie on another sheet of the workbook: it is looked up in its own table.
    for (const range_t& range : dirty)
        if (formula_cell* cell = formula_at(m_impl->context, range))
            cell->set_dirty();
}

void table_formula_model::calculate_full()
{
    calc_sorted_formula_cells__(formula_register().sort_dirty_formulas_full(m_impl->context), true, 0);
}

void table_formula_model::calculate_range(const range_t* range)
{
    calc_sorted_formula_cells__(formula_register().sort_dirty_formulas_in_range(m_impl->context, range), true, 0);
}

void table_formula_model::calc_sorted_formula_cells__(const std::vector<range_t>& ranges, bool parallel,
                                                      std::size_t thread_count)
{
    std::vector<formula_cell*> batch;
    batch.reserve(ranges.size());
    for (const range_t& range : ranges) {
        formula_cell* cell = formula_at(m_impl->context, range);
        if (!cell)
            continue;
        if (!cell->is_not_circular())
            return;
        batch.push_back(cell);
    }
    if (parallel && thread_count != 1 && ranges.size() > 1) {
        formula_cell_queue_t(std::move(batch), thread_count).calc();
        return;
    }
    for (formula_cell* cell : batch)
        cell->interpret();
}

int32_t table_formula_model::get_shared_formula_count(int32_t si) const
{
    const auto found = m_impl->shared.find(si);
    return found == m_impl->shared.end() ? 0 : found->second.count;
}

void table_formula_model::release_formula_cell(const formula_cell& cell)
{
    formula_register().Unregister(cell);
}

} // namespace xq::mta::formula

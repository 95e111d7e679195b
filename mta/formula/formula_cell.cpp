/*
 * Holds a formula cell's storage. Construction reports the new cell to its model context, and
 * destruction calls that context's release_formula_cell on it. Attributes equal to the default,
 * and the parse results, sit behind pointers that stay null until needed; the const accessors then
 * answer shared empty values. The set_formula_value forms turn a cell-store value or an evaluation
 * token into a formula_result_t, and get_formula_role maps the cached alternative back to a cell
 * role.
 */
#include "mta/formula/formula_cell.h"

#include "common/include/general_error.h"
#include "mta/formula/formula_cell_register.h"
#include "mta/formula/model_context.h"

namespace xq::mta::formula {

namespace {

// get_prop answers this while m_prop is null, and set_prop__ compares against it.
const formula_prop_t default_prop;
const std::vector<token_t> no_tokens;

} // namespace

formula_cell::formula_cell(model_context& context, const coord_t& coordinate, std::string_view expr)
    : formula_cell(context, coordinate, expr, formula_prop_t{})
{
}

formula_cell::formula_cell(model_context& context, const coord_t& coordinate, std::string_view expr,
                           const formula_prop_t& prop)
    : m_context(context), m_expr(expr), m_coordinate(coordinate)
{
    set_prop__(prop);
    m_context.note_formula_cell();
}

formula_cell::~formula_cell()
{
    m_context.release_formula_cell(*this);
}

const formula_prop_t& formula_cell::get_prop() const
{
    return m_prop ? *m_prop : default_prop;
}

// A prop equal to the default frees the allocation. Otherwise an existing one is overwritten in
// place rather than reallocated.
void formula_cell::set_prop__(const formula_prop_t& prop)
{
    if (prop == default_prop)
        m_prop.reset();
    else if (m_prop)
        *m_prop = prop;
    else
        m_prop = std::make_unique<formula_prop_t>(prop);
}

// Answers the shared empty vector without allocating, unlike the non-const tokens().
const std::vector<token_t>& formula_cell::tokens() const
{
    return m_parsed ? m_parsed->tokens : no_tokens;
}

const std::vector<token_t>& formula_cell::reference_tokens__() const
{
    return m_parsed ? m_parsed->references : no_tokens;
}

formula_cell::parsed_t& formula_cell::parsed()
{
    if (!m_parsed)
        m_parsed = std::make_unique<parsed_t>();
    return *m_parsed;
}

void formula_cell::set_coordinate(const coord_t& coordinate)
{
    m_coordinate = coordinate;
    // The coordinate is already updated when Rekey receives the cell.
    formula_register().Rekey(*this);
}

cell_role_enum formula_cell::get_formula_role() const
{
    if (!m_value)
        return cell_role_enum::formula;
    // Indices follow formula_result_t: 0 double, 1 string, 2 bool, 3 cached_datetime_t, 5
    // formula_error. Index 4, the matrix, falls to the throw.
    switch (m_value->index()) {
    case 0:
        return cell_role_enum::number;
    case 1:
        return cell_role_enum::text;
    case 2:
        return cell_role_enum::boolean;
    case 3:
        return cell_role_enum::datetime;
    case 5:
        return cell_role_enum::error;
    default:
        throw general_error("The value type of the formula cannot be an array.");
    }
}

range_t formula_cell::get_formula_range() const
{
    // Only an array formula uses its ref; a cell with null m_prop has default attributes and gets
    // its own single cell.
    if (m_prop && m_prop->t == formula_type_enum::array)
        return m_prop->ref;
    const ref_t corner(m_coordinate.table_id, m_coordinate.row, m_coordinate.col);
    return range_t(corner, corner);
}

void formula_cell::set_formula_value(std::optional<formula_result_t> value)
{
    m_value = std::move(value);
}

void formula_cell::set_formula_value(const std::optional<cell_value_t>& value)
{
    // Unlike the formula_result_t overload, an absent value keeps the cached result.
    if (!value)
        return;
    struct converter {
        formula_cell& cell;
        // Integers become doubles. An int64 beyond 2^53 in magnitude rounds to the nearest double.
        void operator()(int32_t v) { cell.m_value = static_cast<double>(v); }
        void operator()(int64_t v) { cell.m_value = static_cast<double>(v); }
        void operator()(double v) { cell.m_value = v; }
        // The view is copied, so the cached result owns its text.
        void operator()(std::string_view v) { cell.m_value = std::string(v); }
        void operator()(bool v) { cell.m_value = v; }
        void operator()(const datetime_base_t<1900, true>& v) { cell.m_value = cached_datetime_t{v.to_serial()}; }
        void operator()(const rich_text* v) { cell.m_value = plain_text(*v); }
        // A formula cell given as a value leaves the cached result unchanged.
        void operator()(const formula_cell*) {}
        void operator()(error_value_enum v) { cell.m_value = formula_error(v); }
    };
    std::visit(converter{*this}, *value);
}

void formula_cell::set_formula_value__(const token_value_t& value)
{
    switch (value.index()) {
    case 0:
        m_value = std::get<0>(value);
        break;
    case 1:
        m_value = std::get<1>(value);
        break;
    case 2:
        m_value = std::string(std::get<2>(value));
        break;
    case 3:
        m_value = cached_datetime_t{std::get<3>(value).to_serial()};
        break;
    case 4: {
        const ref_t& ref = std::get<4>(value);
        // A reference into a table without a context changes nothing. Otherwise the cell's value
        // goes through the cell_value_t overload, where an absent value also changes nothing.
        if (const model_context* owner = m_context.get_table_context(ref.table_id))
            set_formula_value(owner->get_cell_value(ref.row, ref.col));
        break;
    }
    case 7:
    case 9:
        throw general_error("Fatal error: Calculation not yet completed");
    case 11:
        m_value = std::get<11>(value);
        break;
    default:
        // Ranges, range sets, table references and matrices leave the cached result as it is.
        break;
    }
}

void release_formula_cell(void* cell)
{
    // The cast lets the formula_cell destructor, and with it the context release, run. Deleting
    // through a void* would not run it.
    delete static_cast<formula_cell*>(cell);
}

} // namespace xq::mta::formula

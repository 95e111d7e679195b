#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/include/datetime/datetime_base.h"
#include "common/include/range.h"
#include "mta/formula/formula_error.h"
#include "mta/formula/formula_prop.h"
#include "mta/formula/formula_token.h"
#include "mta/types/cell_role.h"
#include "mta/types/cell_value.h"

namespace xq::mta::formula {

class model_context;

// A matrix cached as a formula's result; held apart, as few formulas have one, so that every
// other result stays small.
using matrix_result_t = std::shared_ptr<const matrix_t>;

// A cached date-time result: its 1900-system serial, kept as given like a cell's date-time, so
// that it reaches 9999-12-31, beyond the nanosecond clock of the date-time type.
struct cached_datetime_t {
    double serial = 0;
    friend bool operator==(const cached_datetime_t&, const cached_datetime_t&) = default;
};

// The result cached with a formula.
using formula_result_t =
    std::variant<double, std::string, bool, cached_datetime_t, matrix_result_t, formula_error>;

enum class formula_status_enum : uint8_t {
    created = 0,
    registered = 1,
    calculated = 3,
};

// One formula in one cell of a table: its text as given, the attributes a loaded file attached,
// its tokens and the result cached with it. The formula block of its column owns it.
class formula_cell {
public:
    formula_cell(model_context& context, const coord_t& coordinate, std::string_view expr);
    formula_cell(model_context& context, const coord_t& coordinate, std::string_view expr,
                 const formula_prop_t& prop);
    // A moved-from cell would release the registration of the cell it moved to.
    formula_cell(const formula_cell&) = delete;
    formula_cell& operator=(const formula_cell&) = delete;
    // Releases the cell's registrations first.
    ~formula_cell();

    model_context& context() const { return m_context; }
    const coord_t& coordinate() const { return m_coordinate; }
    // The column store keeps this true when the cell moves with its rows or columns; the
    // cell's registration moves with it.
    void set_coordinate(const coord_t& coordinate);

    std::string_view get_expr() const { return m_expr; }
    const formula_prop_t& get_prop() const;
    formula_status_enum get_status() const { return m_status; }
    // The non-const forms make room for tokens in a cell that had none (a loaded one).
    std::vector<token_t>& tokens() { return parsed().tokens; }
    const std::vector<token_t>& tokens() const;

    const std::optional<formula_result_t>& get_formula_value() const { return m_value; }
    bool has_value() const { return m_value.has_value(); }
    // Throws general_error for a cached matrix, which no cell role describes.
    cell_role_enum get_formula_role() const;
    // The array range for an array formula, else the one cell.
    range_t get_formula_range() const;

    // Replaces the cached result; an absent one removes it.
    void set_formula_value(std::optional<formula_result_t> value);
    // Converts a cell-store value to a result; an absent one changes nothing.
    void set_formula_value(const std::optional<cell_value_t>& value);
    // Stores an evaluation result. A reference stores the referenced cell's value; ranges, table
    // references and matrices change nothing; a name or a function throws general_error.
    void set_formula_value__(const token_value_t& value);
    void set_dirty() { m_value.reset(); }

    void set_status__(formula_status_enum status) { m_status = status; }
    void set_expr__(std::string_view expr) { m_expr = expr; }
    void set_prop__(const formula_prop_t& prop);

    // What the interpreter collects: the ranges the formula reads and whether it calls NOW.
    std::vector<token_t>& reference_tokens__() { return parsed().references; }
    const std::vector<token_t>& reference_tokens__() const;
    bool is_volatile() const { return m_volatile; }
    void set_volatile__() { m_volatile = true; }

    // Evaluates the tokens and caches the result under a lock; a calculated cell is
    // left as it is. A failure of the interpreter passes on and leaves the cached result.
    void interpret();
    // Collects the references anew (unless calculated) and answers them.
    const std::vector<token_t>& get_reference_tokens__();
    // Sets the not-circular flag: true when no chain of references, through the formula
    // cells they reach, leads back to a cell on it. Reads the references as last collected.
    void check_circular__();
    bool is_not_circular() const { return m_not_circular; }

    // Where the register keeps the cell's record, so that it finds it without a search; only
    // the register reads or sets it (a cell is recorded in one register at a time).
    uint32_t register_slot__() const { return m_register_slot; }
    void set_register_slot__(uint32_t slot) const { m_register_slot = slot; }

private:
    // What parsing and interpreting add to a cell. A sheet loaded from a file may hold millions
    // of formulas kept as text, so these, like the attributes few formulas carry, are held
    // apart and made only when needed.
    struct parsed_t {
        std::vector<token_t> tokens;
        std::vector<token_t> references;
    };
    parsed_t& parsed();

    model_context& m_context;
    std::string m_expr;
    // Null for the default attributes.
    std::unique_ptr<formula_prop_t> m_prop;
    std::unique_ptr<parsed_t> m_parsed;
    std::optional<formula_result_t> m_value;
    coord_t m_coordinate;
    mutable uint32_t m_register_slot = UINT32_MAX;
    bool m_not_circular = false;
    bool m_volatile = false;
    formula_status_enum m_status = formula_status_enum::created;
};

// Destroys a formula cell given untyped; null is ignored.
void release_formula_cell(void* cell);

} // namespace xq::mta::formula

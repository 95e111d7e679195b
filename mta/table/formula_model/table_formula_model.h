#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/include/range.h"
#include "mta/formula/formula_token.h"
#include "mta/table/formula_model/formula_model_context.h"

namespace xq::mta::formula {

class formula_cell;
class formula_cell_register;

// What a table asks of its formulas.
class formula_mode_t {
public:
    formula_mode_t() = default;
    formula_mode_t(const formula_mode_t&) = delete;
    formula_mode_t& operator=(const formula_mode_t&) = delete;
    virtual ~formula_mode_t() = default;

    virtual range_set_t get_formulas_in_range(const range_t& range) const = 0;
    virtual bool set_formula(const coord_t& where, std::string_view expr) = 0;
    virtual void remove_formulas(const range_t& range) = 0;
    virtual std::vector<token_t> parse_formula_expr(const coord_t& where, std::string_view text, bool flag) const = 0;
    virtual void set_modified_cells(const range_set_t& ranges, bool calculate) = 0;
    virtual void calculate_full() = 0;
    virtual void calculate_range(const range_t* range) = 0;
};

// The formulas of one table, built over the table's context; the table owns one. Registrations
// go to the one process-wide formula register, which keeps each workbook's apart: dirty
// marking, volatile formulas and recalculation order never reach another workbook's tables.
class table_formula_model : public formula_mode_t {
public:
    explicit table_formula_model(formula_model_context& context);
    ~table_formula_model() override;

    formula_model_context& context() const;

    // The registered formula ranges of this table that share a cell with the range.
    range_set_t get_formulas_in_range(const range_t& range) const override;
    // Builds the formula cell from exactly the characters of the expression, parses it into the
    // cell's tokens and takes it over; a text that does not parse is refused with the parser's
    // message and changes nothing.
    bool set_formula(const coord_t& where, std::string_view expr) override;
    // Takes the cell over, also when it fails: counts shared formulas (a dependent without its
    // master throws formula_exception "Shared formula not found."), releases the registration
    // of the formula the cell replaces, registers the cell and stores it through the context.
    void set_formula__(formula_cell* cell);
    // Gives the cell a new text. A cell parsed when set is parsed anew at its coordinate and
    // registered again with what it now reads; a text that no longer parses leaves it without
    // tokens, as a loaded cell is.
    void retext(formula_cell& cell, std::string_view expr);
    // Unregisters the formulas over the range; the cells stay. Throws std::invalid_argument for
    // a range of another table or spanning two tables.
    void remove_formulas(const range_t& range) override;
    // Empty when the text does not parse; the flag is not used.
    std::vector<token_t> parse_formula_expr(const coord_t& where, std::string_view text, bool flag) const override;
    // The tokens of one whole expression referring within the sheet, or nothing with the
    // reason (the parser's message first) as the last message. Text tokens view the text.
    std::optional<std::vector<token_t>> parse_or_refuse(const coord_t& where, std::string_view text) const;
    // The formulas depending on the ranges, directly or through others, lose their cached
    // results, or with calculate are evaluated in dependency order.
    void set_modified_cells(const range_set_t& ranges, bool calculate) override;
    // Evaluate the formulas still to calculate of every table of the workbook, or of the range.
    void calculate_full() override;
    void calculate_range(const range_t* range) override;
    // Evaluates the formula cells at the first corners of the ranges, in order, on the queue's
    // threads when asked for more than one; the whole batch is abandoned unless every cell
    // passed its circular-reference check.
    void calc_sorted_formula_cells__(const std::vector<range_t>& ranges, bool parallel, std::size_t thread_count);

    // The cells of shared formula si met so far (its master counts 1); 0 when none.
    int32_t get_shared_formula_count(int32_t si) const;

    // Removes exactly what registering the cell recorded; the cell calls it while destroyed.
    static void release_formula_cell(const formula_cell& cell);
    // The process-wide register every table's formulas go to.
    static formula_cell_register& formula_register();

    class impl;

private:
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta::formula

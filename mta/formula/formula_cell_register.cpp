#include "mta/formula/formula_cell_register.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "mta/formula/cell_tracker.h"
#include "mta/formula/formula_cell.h"
#include "mta/formula/model_context.h"
#include "mta/formula/range_graph.h"
#include "mta/formula/register_slots.h"
#include "mta/types/range_index.h"

namespace xq::mta::formula {

namespace {

// One stored range and the cell it belongs to; the cell is compared, never read.
struct registration {
    range_t range;
    const formula_cell* owner;
};

// What registering one cell recorded, so that exactly that can be taken back.
struct record {
    range_t range;
    std::vector<range_t> references;
    bool is_volatile;
    int32_t workbook;
    // Registrations in the order first made: an index built afresh lists them in that order.
    uint64_t order = 0;
};

using registration_tree = range_index<registration>;

// The registrations and dependencies of one workbook's formulas.
struct workbook_index {
    std::unordered_map<int32_t, registration_tree> tables;
    cell_tracker tracker;
    // What registering each of the workbook's cells recorded; the workbook's entry goes with its
    // last one, unless a batch is open on it.
    register_slots<record> records;
    int batches = 0;
    // The trees and the tracker are built from the records when first asked for: a workbook
    // loaded from a file records its formulas one by one and has its index built in one pass.
    bool built = false;
    // The trees and the tracker lag behind the records of the cells touched meanwhile; each is
    // listed once, in the order first touched, with its record as the index still holds it.
    bool stale = false;
    std::vector<std::pair<const formula_cell*, std::optional<record>>> touched;
    // Whether each touched cell has a record now; one without may be gone, so is never read.
    std::unordered_map<const formula_cell*, bool> touched_cells;

    bool deferred() const { return batches > 0 || stale; }
    // Whether a change of a record must reach the trees and the tracker now or later.
    bool indexed() const { return built && !deferred(); }
};

bool is_set(const ref_t& corner)
{
    return corner.table_id != 0 || corner.row != 0 || corner.col != 0;
}

// Built at load, before any table, and outliving them all.
formula_cell_register process_register;

// What a workbook without formulas depends on: nothing.
const cell_tracker no_dependencies;

} // namespace

class formula_cell_register::impl {
public:
    mutable std::mutex mutex;
    // Shared so that a dependency query runs on the workbook's tracker (which has its own
    // lock) after the register's lock is released.
    std::unordered_map<int32_t, std::shared_ptr<workbook_index>> workbooks;
    uint64_t next_order = 0;

    // The workbook's index, brought up to date with its records; null when it has none.
    const workbook_index* find(int32_t workbook) const
    {
        const auto found = workbooks.find(workbook);
        if (found == workbooks.end())
            return nullptr;
        workbook_index& book = *found->second;
        if (!book.built) {
            rebuild(book);
            book.built = true;
            book.stale = false;
            book.touched.clear();
            book.touched_cells.clear();
        } else if (book.stale) {
            refresh(book);
        }
        return &book;
    }

    std::shared_ptr<const workbook_index> share(const model_context& context) const
    {
        std::lock_guard lock(mutex);
        if (!find(context.workbook_key()))
            return nullptr;
        return workbooks.find(context.workbook_key())->second;
    }

    // The index holding the cell's record and the record; nulls when the cell has none. A cell
    // is registered in the workbook of its context, which is looked at first; the others only
    // for a cell registered before (a new one, as a load makes them, never searches them).
    std::pair<workbook_index*, record*> locate(const formula_cell& cell) const
    {
        const auto in = [&cell](workbook_index& book) -> record* {
            return book.records.find(&cell);
        };
        const int32_t key = cell.context().workbook_key();
        if (const auto book = workbooks.find(key); book != workbooks.end())
            if (record* entry = in(*book->second))
                return {book->second.get(), entry};
        if (cell.get_status() == formula_status_enum::created)
            return {nullptr, nullptr};
        for (const auto& [other, book] : workbooks)
            if (other != key)
                if (record* entry = in(*book))
                    return {book.get(), entry};
        return {nullptr, nullptr};
    }

    workbook_index& book_of(int32_t workbook)
    {
        std::shared_ptr<workbook_index>& slot = workbooks[workbook];
        if (!slot)
            slot = std::make_shared<workbook_index>();
        return *slot;
    }

    static void index_add(workbook_index& book, const formula_cell* owner, const record& entry)
    {
        for (const range_t& reference : entry.references)
            book.tracker.add(entry.range, reference);
        if (entry.is_volatile)
            book.tracker.add_volatile(entry.range);
        book.tables[entry.range.first.table_id].insert(entry.range, registration{entry.range, owner});
    }

    static void index_remove(workbook_index& book, const formula_cell* owner, const record& entry)
    {
        for (const range_t& reference : entry.references)
            book.tracker.remove(reference, entry.range);
        if (entry.is_volatile)
            book.tracker.remove_volatile(entry.range);
        if (const auto tree = book.tables.find(entry.range.first.table_id); tree != book.tables.end())
            tree->second.erase(entry.range, [owner](const registration& stored) { return stored.owner == owner; });
    }

    // Before a deferred change of the cell's record: the record as the index holds it.
    void touch(workbook_index& book, const formula_cell* owner) const
    {
        book.stale = true;
        if (!book.touched_cells.try_emplace(owner, true).second)
            return;
        const record* found = book.records.find(owner);
        book.touched.emplace_back(owner, found ? std::optional<record>(*found) : std::nullopt);
    }

    void add(const formula_cell* owner, record entry)
    {
        workbook_index& book = book_of(entry.workbook);
        if (book.indexed())
            index_add(book, owner, entry);
        else if (book.built)
            touch(book, owner);
        book.records.insert_or_assign(owner, std::move(entry));
        if (const auto touched = book.touched_cells.find(owner); touched != book.touched_cells.end())
            touched->second = true;
    }

    // Takes back everything registering the cell recorded in the book, its record included.
    void remove(workbook_index& book, const formula_cell* owner)
    {
        const record* found = book.records.find(owner);
        if (book.indexed())
            index_remove(book, owner, *found);
        else if (book.built)
            touch(book, owner);
        const int32_t workbook = found->workbook;
        book.records.erase(owner);
        if (const auto touched = book.touched_cells.find(owner); touched != book.touched_cells.end())
            touched->second = false;
        if (book.records.empty() && book.batches == 0)
            workbooks.erase(workbook);
    }

    // The index brought up to date with the records: the touched cells moved one by one when
    // they are few, else the whole index built afresh.
    // An index left stale by a failure lists nothing touched, and is built afresh.
    void refresh(workbook_index& book) const
    {
        const auto touched = std::move(book.touched);
        const auto recorded = std::move(book.touched_cells);
        book.touched.clear();
        book.touched_cells.clear();
        if (!touched.empty() && touched.size() * 2 < book.records.size()) {
            try {
                // New entries first: an extent that stays referenced is never taken out and put back.
                for (const auto& [cell, indexed] : touched)
                    if (recorded.at(cell))
                        index_add(book, cell, *book.records.find(cell));
                for (const auto& [cell, indexed] : touched)
                    if (indexed)
                        index_remove(book, cell, *indexed);
            } catch (const std::exception&) {
                rebuild(book);
            }
        } else {
            rebuild(book);
        }
        book.stale = false;
    }

    // The workbook's trees and tracker built afresh from its records, in the order the
    // registrations were first made.
    void rebuild(workbook_index& book) const
    {
        std::vector<std::pair<const formula_cell*, const record*>> listed;
        listed.reserve(book.records.size());
        book.records.for_each([&listed](const formula_cell* cell, const record& entry) { listed.emplace_back(cell, &entry); });
        std::ranges::sort(listed, {}, [](const auto& entry) { return entry.second->order; });
        std::map<int32_t, std::vector<std::pair<range_t, registration>>> tables;
        std::vector<std::pair<range_t, range_t>> dependencies;
        std::vector<range_t> volatiles;
        for (const auto& [cell, entry] : listed) {
            tables[entry->range.first.table_id].emplace_back(entry->range, registration{entry->range, cell});
            for (const range_t& reference : entry->references)
                dependencies.emplace_back(entry->range, reference);
            if (entry->is_volatile)
                volatiles.push_back(entry->range);
        }
        book.tables.clear();
        for (auto& [table, entries] : tables)
            book.tables[table].assign(std::move(entries));
        book.tracker.assign(dependencies, volatiles);
    }

    // The records of the cells still to calculate over a range, found through the context
    // of the range's table, each once.
    void collect(const workbook_index& book, const model_context& context, const range_t& range,
                 std::vector<const record*>& out, std::unordered_set<const record*>& seen) const
    {
        const auto tree = book.tables.find(range.first.table_id);
        if (tree == book.tables.end())
            return;
        tree->second.for_each_overlap(range, [&](const registration& entry) {
            const formula_cell* cell =
                context.get_formula_cell(coord_t(entry.range.first.table_id, entry.range.first.row, entry.range.first.col));
            if (!cell)
                return;
            const record* found = book.records.find(cell);
            if (!found)
                return;
            const record& entry_record = *found;
            if (cell->get_status() >= formula_status_enum::calculated && !entry_record.is_volatile)
                return;
            if (seen.insert(&entry_record).second)
                out.push_back(&entry_record);
        });
    }
};

namespace {

// Orders formulas so that each comes after the formulas whose ranges it refers to; a
// reference that covers no listed formula orders nothing.
std::vector<range_t> order_formulas(const std::vector<const record*>& formulas)
{
    graph::graph_t<range_t, range_t::hash> order;
    std::unordered_map<int32_t, range_index<range_t>> vertices;
    for (const record* formula : formulas) {
        if (!order.has_vertex(formula->range))
            vertices[formula->range.first.table_id].insert(formula->range, formula->range);
        order.add_vertex(formula->range);
    }
    for (const record* formula : formulas)
        for (const range_t& reference : formula->references)
            for (const auto& [table, tree] : vertices)
                if (table >= reference.first.table_id && table <= reference.last.table_id)
                    tree.for_each_overlap(reference,
                                          [&](const range_t& target) { order.add_edge(formula->range, target); });
    std::vector<range_t> result;
    order.topological_sort(result);
    return result;
}

} // namespace

formula_cell_register& formula_register()
{
    return process_register;
}

formula_cell_register::formula_cell_register() : m_impl(std::make_unique<impl>()) {}

formula_cell_register::~formula_cell_register() = default;

range_t formula_cell_register::registered_range(const formula_cell& cell)
{
    const coord_t& where = cell.coordinate();
    range_t range = cell.get_formula_range();
    if (!is_set(range.first) || !is_set(range.last)) {
        const ref_t corner(where.table_id, where.row, where.col);
        return range_t(corner, corner);
    }
    // An array range read from a file carries no table; it always lies on the cell's own.
    range.first.table_id = range.last.table_id = where.table_id;
    return range;
}

void formula_cell_register::Register(formula_cell& cell, const std::vector<token_t>& reference_tokens,
                                     bool is_volatile)
{
    record entry{registered_range(cell), {}, is_volatile, cell.context().workbook_key()};
    entry.references.reserve(reference_tokens.size());
    for (const token_t& token : reference_tokens)
        entry.references.push_back(std::get<range_t>(token.value));

    std::lock_guard lock(m_impl->mutex);
    if (const auto [book, old] = m_impl->locate(cell); old) {
        entry.order = old->order;
        m_impl->remove(*book, &cell);
    } else {
        entry.order = m_impl->next_order++;
    }
    m_impl->add(&cell, std::move(entry));
    cell.set_status__(formula_status_enum::registered);
}

void formula_cell_register::Register(formula_cell& cell)
{
    Register(cell, std::as_const(cell).reference_tokens__(), cell.is_volatile());
}

bool formula_cell_register::Unregister(const formula_cell& cell)
{
    std::lock_guard lock(m_impl->mutex);
    const auto [book, entry] = m_impl->locate(cell);
    if (!entry)
        return false;
    m_impl->remove(*book, &cell);
    return true;
}

bool formula_cell_register::Rekey(const formula_cell& cell)
{
    const range_t range = registered_range(cell);
    std::lock_guard lock(m_impl->mutex);
    const auto [book, found] = m_impl->locate(cell);
    if (!found)
        return false;
    if (found->range == range)
        return true;
    if (!book->indexed()) {
        if (book->built)
            m_impl->touch(*book, &cell);
        found->range = range;
        return true;
    }
    record entry = *found;
    m_impl->remove(*book, &cell);
    entry.range = range;
    m_impl->add(&cell, std::move(entry));
    return true;
}

formula_cell_register::batch::batch(formula_cell_register& owner, int32_t workbook)
    : m_owner(owner), m_workbook(workbook)
{
    std::lock_guard lock(m_owner.m_impl->mutex);
    ++m_owner.m_impl->book_of(m_workbook).batches;
}

formula_cell_register::batch::~batch()
{
    impl& state = *m_owner.m_impl;
    std::lock_guard lock(state.mutex);
    const auto found = state.workbooks.find(m_workbook);
    if (found == state.workbooks.end())
        return;
    workbook_index& book = *found->second;
    if (--book.batches > 0)
        return;
    if (book.records.empty()) {
        state.workbooks.erase(found);
        return;
    }
    // A few touched formulas move at once. When most were touched the index is left for the
    // next query to build afresh, so that edits in a row (and an edit followed by a save, which
    // asks nothing) build it at most once. Should building fail, the next query builds it too.
    try {
        if (book.built && book.stale && book.touched.size() * 2 < book.records.size())
            state.refresh(book);
    } catch (const std::exception&) {
    }
}

range_set_t formula_cell_register::get_formulas_in_range(const model_context& context, const range_t& range) const
{
    if (range.first.table_id != range.last.table_id)
        throw std::invalid_argument("range:" + range.to_string());
    range_set_t result;
    std::lock_guard lock(m_impl->mutex);
    const workbook_index* book = m_impl->find(context.workbook_key());
    if (!book)
        return result;
    const auto tree = book->tables.find(range.first.table_id);
    if (tree == book->tables.end())
        return result;
    tree->second.for_each_overlap(range, [&result](const registration& entry) { result.insert(entry.range); });
    return result;
}

std::vector<range_t> formula_cell_register::sort_dirty_formula_cells(const model_context& context,
                                                                     const range_set_t& changed,
                                                                     const range_set_t* further) const
{
    const auto book = m_impl->share(context);
    return (book ? book->tracker : no_dependencies).query_and_sort_dirty_cells(changed, further);
}

std::vector<range_t> formula_cell_register::sort_dirty_formula_cells(const model_context& context,
                                                                     const range_t& changed) const
{
    return sort_dirty_formula_cells(context, range_set_t{changed}, nullptr);
}

range_set_t formula_cell_register::get_dirty_formula_cells(const model_context& context,
                                                           const range_set_t& changed) const
{
    const auto book = m_impl->share(context);
    return (book ? book->tracker : no_dependencies).query_dirty_cells(changed);
}

range_set_t formula_cell_register::get_dirty_formula_cells(const model_context& context, const range_t& changed) const
{
    return get_dirty_formula_cells(context, range_set_t{changed});
}

std::vector<range_t> formula_cell_register::sort_dirty_formulas_in_range(const model_context& context,
                                                                         const range_t* range) const
{
    if (!range)
        return {};
    std::vector<const record*> formulas;
    std::unordered_set<const record*> seen;
    std::lock_guard lock(m_impl->mutex);
    const workbook_index* book = m_impl->find(context.workbook_key());
    if (!book)
        return {};
    if (const model_context* owner = context_of_table(context, range->first.table_id))
        m_impl->collect(*book, *owner, *range, formulas, seen);
    return order_formulas(formulas);
}

std::vector<range_t> formula_cell_register::sort_dirty_formulas_full(const model_context& context) const
{
    std::vector<const record*> formulas;
    std::unordered_set<const record*> seen;
    std::lock_guard lock(m_impl->mutex);
    const workbook_index* book = m_impl->find(context.workbook_key());
    if (!book)
        return {};
    for (const auto& [table, tree] : book->tables)
        if (const model_context* owner = context_of_table(context, table))
            m_impl->collect(*book, *owner, owner->get_table_span(table), formulas, seen);
    return order_formulas(formulas);
}

} // namespace xq::mta::formula

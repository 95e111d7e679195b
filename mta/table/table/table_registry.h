#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace xq::mta {

class Table;

// Every registered table by a process-wide id (1, 2, 3 ..., never reused), and one style,
// defined-name and image manager per group (a workbook), shared by the group's tables and
// kept until the group is closed (its workbook has gone) and its last table unregistered.
//
// Tables of different documents are created and destroyed on different threads, so every
// operation holds the registry's mutex. It is taken after the interface handles' locks and
// before the shared-string pool's and the last-message channel's; while it is held no other
// lock of the library is taken. A table found here stays alive only as long as its owner
// keeps it; the registry never owns a table.
class table_registry_t {
public:
    table_registry_t();
    table_registry_t(const table_registry_t&) = delete;
    table_registry_t& operator=(const table_registry_t&) = delete;
    virtual ~table_registry_t();

    // Gives the table its id and its group's managers; a registered table is left alone.
    void Register(Table& table, int32_t sheet_key, int32_t group_key);
    // Removes the table's entry with its local defined names and its images.
    void Unregister(int32_t id);
    // The group's workbook has gone: its managers go now, or with its last table. Group keys are
    // never reused, so no table joins a closed group.
    void close_group(int32_t group_key);
    Table* get_table(int32_t id) const;
    // The table with that id only when it belongs to the group: a document never reaches a
    // table of another, which another thread may be destroying.
    Table* get_table(int32_t id, int32_t group_key) const;
    // Keeps the name that get_table(name) finds the table by; the table calls it when renamed.
    void set_name__(int32_t id, std::string_view name);
    // The first table, in id order, with exactly that name.
    Table* get_table(std::string_view name) const;
    // Among the tables of one group only, the first with that name, else the first with that
    // name ignoring case, as sheet names compare.
    Table* get_table(std::string_view name, int32_t group_key) const;
    // Every table of the group, in id order.
    std::vector<Table*> get_tables(int32_t group_key) const;
    // The tables of the group that may hold texts naming other sheets or tables (formulas, links,
    // table definitions, rules), in id order: what a rename or deletion of a sheet visits.
    std::vector<Table*> get_referring_tables(int32_t group_key) const;
    // The table has, or may now have, such texts; it stays among them while it lives.
    void note_referring(int32_t id);

private:
    struct impl;
    std::unique_ptr<impl> m_impl;
};

} // namespace xq::mta

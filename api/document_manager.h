#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace xq {

class iCSVPolicy;
class iCSVPolicy_impl;
class iDocument_impl;

// The process-wide owner of every open document, each with the file name it was loaded from or
// last saved to, and of every CSV policy no CSV load has taken yet.
class idocument_manager {
public:
    static idocument_manager& get();

    ~idocument_manager();
    idocument_manager(const idocument_manager&) = delete;
    idocument_manager& operator=(const idocument_manager&) = delete;

    iDocument_impl* create_idocument();
    iDocument_impl* load_idocument(const char* path);
    iCSVPolicy* create_csv_policy();
    iDocument_impl* load_csv(const char* path, const iCSVPolicy* policy);

    // Both throw when the manager does not hold the document.
    void delete_idocument(const iDocument_impl* document);
    void update_mapping(const iDocument_impl* document, std::string_view file_name);

    // Copies, so that a caller never reads a name another thread is replacing.
    std::string get_file_name(const iDocument_impl* document) const;
    // The name a save without a path writes to: empty for a new document and for one read from
    // CSV, whose file name is the CSV file's and must not be overwritten with a package.
    std::string get_package_name(const iDocument_impl* document) const;

private:
    idocument_manager();

    struct entry {
        std::unique_ptr<iDocument_impl> document;
        std::string file_name;
        bool csv_source = false;
    };

    // The caller holds the mutex.
    const iDocument_impl* search_idocument__(std::string_view file_name) const;
    iDocument_impl* add_idocument__(std::unique_ptr<iDocument_impl> document, std::string_view file_name,
                                    bool csv_source);
    // Under the mutex: the policy out of the table, or null when the table does not hold it.
    std::unique_ptr<iCSVPolicy_impl> take_policy(const iCSVPolicy* policy);
    void return_policy(std::unique_ptr<iCSVPolicy_impl> policy);

    std::unordered_map<const iDocument_impl*, entry> m_documents;
    std::unordered_map<const iCSVPolicy*, std::unique_ptr<iCSVPolicy_impl>> m_policies;
    mutable std::mutex m_mutex;
};

} // namespace xq

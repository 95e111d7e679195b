/*
 * Owns every open document and every CSV policy not yet used, in two tables keyed by handle
 * address and guarded by one mutex. Creating and loading build the model without the lock and take
 * it only to check names and register the result. load_csv moves a policy out of the policy table
 * into the new document, or back into the table when the load fails. Saves rename entries through
 * update_mapping, and releases erase them through delete_idocument, which destroys the document.
 */
#include "api/document_manager.h"

#include <exception>
#include <utility>

#include "api/csv_policy_impl.h"
#include "api/document_impl.h"
#include "api/handle_registry.h"
#include "common/include/general_error.h"
#include "common/include/limits.h"
#include "common/include/runtime_message.h"
#include "common/include/undo/undo_manager.h"
#include "xqsheet/document/xml_document.h"

namespace xq {

namespace {

// A model document as the manager hands it on: marked as being built until its first save.
std::unique_ptr<xml_document_t> new_model()
{
    auto model = std::make_unique<xml_document_t>();
    model->set_file_format(file_format_enum::grid_entity);
    return model;
}

// The handle would reach for a workbook the model does not have.
void require_workbook(const xml_document_t& model)
{
    if (!model.get_workbook_part())
        throw opendoc_error("The document has no workbook.");
}

} // namespace

idocument_manager& idocument_manager::get()
{
    // A function-local static, built on the first call with thread-safe initialisation and
    // destroyed at exit in reverse order of construction.
    static idocument_manager instance;
    return instance;
}

// What destroying a document at exit still uses is made first, so it is destroyed after.
idocument_manager::idocument_manager()
{
    // Each call here only forces its singleton into existence; the results are unused.
    runtime_message::get();
    Limits::get();
    undo::undo_manager::instance();
    api::handle_registry::get();
}

idocument_manager::~idocument_manager()
{
    // Clearing under the lock destroys the unused policies first, then every document still open
    // with whatever it owns.
    std::lock_guard lock(m_mutex);
    m_policies.clear();
    m_documents.clear();
}

iDocument_impl* idocument_manager::create_idocument()
{
    try {
        std::unique_ptr<xml_document_t> model = new_model();
        model->create_blank_document();
        require_workbook(*model);
        // The lock covers only registration, so building the model does not hold up other threads.
        std::lock_guard lock(m_mutex);
        // A new document gets an empty name, which search_idocument__ never matches, so any number
        // of unsaved documents coexist.
        return add_idocument__(std::make_unique<iDocument_impl>(std::move(model)), std::string_view(), false);
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    } catch (...) {
        runtime_message::get().add_msg("Unknown error occurred.");
    }
    return nullptr;
}

iDocument_impl* idocument_manager::load_idocument(const char* path)
{
    if (!path || !*path) {
        refuse("The file name can not be empty.");
        return nullptr;
    }
    // Built before locking because both duplicate checks below refuse with it.
    const std::string loaded_message = std::string("File ") + path + " has been loaded.";
    {
        std::lock_guard lock(m_mutex);
        // This early check only spares parsing a file already open; the check repeated under the
        // lock below is the one that keeps names unique.
        if (search_idocument__(path)) {
            refuse(loaded_message);
            return nullptr;
        }
    }
    try {
        std::unique_ptr<xml_document_t> model = new_model();
        model->load(path, false);
        require_workbook(*model);
        auto document = std::make_unique<iDocument_impl>(std::move(model));
        // Another thread may have loaded the same file meanwhile; the name stays unique.
        std::lock_guard lock(m_mutex);
        if (search_idocument__(path)) {
            refuse(loaded_message);
            return nullptr;
        }
        // Names compare as the exact strings given, so two spellings of one path count as two
        // files.
        return add_idocument__(std::move(document), path, false);
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    } catch (...) {
        runtime_message::get().add_msg(std::string("Unknown error occurred while reading ") + path + ".");
    }
    return nullptr;
}

iCSVPolicy* idocument_manager::create_csv_policy()
{
    try {
        auto policy = std::make_unique<iCSVPolicy_impl>();
        iCSVPolicy* handle = policy.get();
        std::lock_guard lock(m_mutex);
        // Keyed by the interface pointer the caller receives, which is what take_policy looks up.
        m_policies.emplace(handle, std::move(policy));
        return handle;
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
        return nullptr;
    }
}

// The policy leaves the table before the load reads it, so a second load with the same policy
// finds it gone instead of reading a policy that a document now owns.
iDocument_impl* idocument_manager::load_csv(const char* path, const iCSVPolicy* policy)
{
    // Only null is refused here; an empty path goes on to the model's load_csv.
    if (!path) {
        refuse("The file name can not be empty.");
        return nullptr;
    }
    std::unique_ptr<iCSVPolicy_impl> owned;
    if (policy) {
        // Null when the table never held this policy or another load has already taken it.
        owned = take_policy(policy);
        if (!owned) {
            refuse("The CSV policy is not available.");
            return nullptr;
        }
    }
    try {
        std::unique_ptr<xml_document_t> model = new_model();
        // A false result from load_csv ends below with the policy returned and null, with no
        // message added here.
        if (model->load_csv(path, owned ? &owned->settings() : nullptr)) {
            require_workbook(*model);
            auto document = std::make_unique<iDocument_impl>(std::move(model));
            std::lock_guard lock(m_mutex);
            // csv_source is true, so get_package_name hides this name and a save without a path
            // cannot overwrite the CSV file with a package.
            if (iDocument_impl* handle = add_idocument__(std::move(document), path, true)) {
                // Only a registered document takes the policy, so a failure above keeps it.
                if (owned)
                    handle->set_csv_policy(std::move(owned));
                return handle;
            }
        }
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    } catch (...) {
        runtime_message::get().add_msg(std::string("Unknown error occurred while reading ") + path + ".");
    }
    // Back in the table, the same policy handle can be used for another load.
    if (owned)
        return_policy(std::move(owned));
    return nullptr;
}

void idocument_manager::delete_idocument(const iDocument_impl* document)
{
    std::lock_guard lock(m_mutex);
    // Erasing destroys the entry's document under the lock; a count of 0 means the pointer was
    // never registered or is already gone.
    if (m_documents.erase(document) == 0)
        throw opendoc_error("Internal logic error: Unable to find the idocument to update.");
}

void idocument_manager::update_mapping(const iDocument_impl* document, std::string_view file_name)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_documents.find(document);
    if (found == m_documents.end())
        throw opendoc_error("Internal logic error: Unable to find the idocument to update.");
    found->second.file_name = file_name;
    // After a save the name belongs to a package, so the CSV mark is dropped. Example: a document
    // loaded from data.csv and then saved as out.xlsx saves to out.xlsx from then on without a
    // path.
    found->second.csv_source = false;
}

std::string idocument_manager::get_file_name(const iDocument_impl* document) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_documents.find(document);
    return found == m_documents.end() ? std::string() : found->second.file_name;
}

std::string idocument_manager::get_package_name(const iDocument_impl* document) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_documents.find(document);
    // Empty for an unknown document as well as for a CSV source; iDocument_impl::save refuses an
    // empty name.
    return found == m_documents.end() || found->second.csv_source ? std::string() : found->second.file_name;
}

const iDocument_impl* idocument_manager::search_idocument__(std::string_view file_name) const
{
    // An empty name never matches, so unnamed documents never block one another.
    if (file_name.empty())
        return nullptr;
    // A linear scan over all open documents, made under the caller's lock.
    for (const auto& [document, item] : m_documents) {
        if (item.file_name == file_name)
            return document;
    }
    return nullptr;
}

iDocument_impl* idocument_manager::add_idocument__(std::unique_ptr<iDocument_impl> document,
                                                   std::string_view file_name, bool csv_source)
{
    iDocument_impl* handle = document.get();
    const auto [place, added] =
        m_documents.try_emplace(handle, entry{std::move(document), std::string(file_name), csv_source});
    // The entry is built before the call, so when the address is already a key, the document moved
    // into it is destroyed with the temporary and null comes back.
    return added ? handle : nullptr;
}

std::unique_ptr<iCSVPolicy_impl> idocument_manager::take_policy(const iCSVPolicy* policy)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_policies.find(policy);
    if (found == m_policies.end())
        return nullptr;
    std::unique_ptr<iCSVPolicy_impl> owned = std::move(found->second);
    // The slot is erased after its pointer is moved out, so no null entry stays behind.
    m_policies.erase(found);
    return owned;
}

void idocument_manager::return_policy(std::unique_ptr<iCSVPolicy_impl> policy)
{
    // The address is read before the move, because the order in which emplace's arguments are
    // evaluated is unspecified.
    const iCSVPolicy* handle = policy.get();
    std::lock_guard lock(m_mutex);
    m_policies.emplace(handle, std::move(policy));
}

} // namespace xq

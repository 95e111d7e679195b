/*
 * Carries out the document handle's calls on the package model it owns. The workbook handle is
 * built over this object at construction. A save writes through the model and then reports the
 * written name to the document manager. Release hands the object to the manager, which destroys
 * it. Exceptions from the model end as refusals or messages, not as escapes through the interface.
 */
#include "api/document_impl.h"

#include <exception>
#include <string>

#include "api/csv_policy_impl.h"
#include "api/document_manager.h"
#include "api/workbook_impl.h"
#include "common/include/runtime_message.h"
#include "common/include/undo/undo_manager.h"
#include "xqsheet/core/components/include/workbook.h"
#include "xqsheet/document/xml_document.h"

namespace xq {

iDocument_impl::iDocument_impl(std::unique_ptr<xml_document_t> document)
    : m_document(std::move(document)), m_undo(&undo::undo_manager::instance())
{
    // Made in the body because the workbook handle takes *this, after m_document and m_undo are
    // set.
    m_workbook = std::make_unique<iWorkbook_impl>(*this);
}

iDocument_impl::~iDocument_impl() = default;

iWorkbook* iDocument_impl::get_workbook()
{
    return m_workbook.get();
}

bool iDocument_impl::save(const char* path) const
{
    // A model without sheets is refused before any target name is worked out.
    if (m_document->get_workbook()->get_worksheet_count() == 0)
        return refuse("At least one worksheet needs to be added.");
    // With no path, the package name applies, which is empty for a new document and for one read
    // from CSV, so those need an explicit path.
    const std::string target = path ? std::string(path) : idocument_manager::get().get_package_name(this);
    if (target.empty())
        return refuse("Saved file name can not be empty.");
    try {
        m_document->save(target.c_str(), file_format_enum::standard_package);
        // The name is recorded only after the model saved without throwing.
        idocument_manager::get().update_mapping(this, target);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    return true;
}

bool iDocument_impl::save_to_csv(const char* path) const
{
    try {
        // This save does not update the manager's mapping, so a later save without a path still
        // uses the package name.
        return m_document->save_to_csv(path ? path : "", nullptr);
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

// Nothing of this object may be touched once the manager has let it go.
void iDocument_impl::release()
{
    // Marks one release call for the quarantine, so this document and the handles freed with it
    // count as a single call.
    const api::release_call call;
    try {
        // Erasing the manager's entry destroys this object; after the call returns, no member may
        // be touched.
        idocument_manager::get().delete_idocument(this);
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
    }
}

workbook_t* iDocument_impl::workbook()
{
    try {
        return m_document->get_workbook();
    } catch (const std::exception& e) {
        runtime_message::get().add_msg(e.what());
        return nullptr;
    }
}

void iDocument_impl::set_csv_policy(std::unique_ptr<iCSVPolicy_impl> policy)
{
    // Replaces and frees any policy set before.
    m_csv_policy = std::move(policy);
}

void iDocument_impl::push_undo_command(std::unique_ptr<undo::undo_command_base> command)
{
    m_undo->push(command);
}

} // namespace xq

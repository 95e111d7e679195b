#pragma once

#include <memory>

#include "api/handle_memory.h"
#include "api/handle_registry.h"
#include "xqcells/idocument.h"

namespace undo {
class undo_command_base;
class undo_manager;
} // namespace undo

namespace xq {

class iCSVPolicy_impl;
class iWorkbook_impl;
class workbook_t;
class xml_document_t;

// One open document as a caller holds it: the package model, its workbook handle and, for a
// document read from CSV, the policy it was read with. Takes no lock: one thread at a time.
class iDocument_impl : public iDocument, public api::handle_memory {
public:
    explicit iDocument_impl(std::unique_ptr<xml_document_t> document);
    ~iDocument_impl() override;
    iDocument_impl(const iDocument_impl&) = delete;
    iDocument_impl& operator=(const iDocument_impl&) = delete;

    iWorkbook* get_workbook() override;
    bool save(const char* path) const override;
    bool save_to_csv(const char* path) const override;
    void release() override;

    // The model's workbook, for the workbook handle; null with the reason as the last message.
    workbook_t* workbook();
    void set_csv_policy(std::unique_ptr<iCSVPolicy_impl> policy);
    void push_undo_command(std::unique_ptr<undo::undo_command_base> command);

private:
    // Declared so that the workbook handle goes first, then the model, then the policy.
    std::unique_ptr<iCSVPolicy_impl> m_csv_policy;
    std::unique_ptr<xml_document_t> m_document;
    std::unique_ptr<iWorkbook_impl> m_workbook;
    undo::undo_manager* m_undo;
    // Leaves the registry before anything of the document goes.
    api::handle_registration m_registration{this, api::handle_kind::document};
};

} // namespace xq

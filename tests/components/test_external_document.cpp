/*
 * Tests external_document_t, a workbook read only for the references that a home document makes to
 * it. It asks its owning xml_doc_access whether a sheet or grid is referenced. It makes only a
 * workbook part at the package root, read without full load, and skips styles, theme and
 * unreferenced worksheets. Its worktables answer range questions from the home registry. The
 * referencing fixture pairs a blank home document, its access and an external document for book.
 * The later tests load a real package through load_all_ext_ref.
 */
#include "components_support.h"

#include "common/include/general_error.h"
#include "xqsheet/core/components/include/xml_doc_access.h"
#include "xqsheet/document/external_document.h"
#include "xqsheet/document/xml_document.h"

using components_test::T;

namespace {

const std::string book = "/data/book.xlsx";

// A document whose access holds the references, and an external workbook read for them.
struct referencing {
    xq::xml_document_t home;
    xq::xml_doc_access access{home};
    // Declared after access because members are initialised in declaration order, and the external
    // document is built from the access.
    xq::external_document_t external{access, book};

    referencing() { EXPECT_TRUE(home.create_blank_document()); }

    // The workbook part of the external document with a sheet record, as its reader leaves it.
    xq::xml_part_t& light_workbook(const std::vector<std::pair<std::string, std::string>>& sheets)
    {
        xq::xml_part_t* part = external.create_main_part(T("officeDocument"));
        EXPECT_NE(part, nullptr);
        for (const auto& [r_id, name] : sheets) {
            xq::Sheet entry;
            entry.r_id = r_id;
            entry.name = name;
            // Each sheetId is one more than the records already pushed, so the sheets are numbered
            // 1, 2, … in order.
            entry.sheetId = static_cast<std::int32_t>(part->get_workbook()->data().sheets.size() + 1);
            part->get_workbook()->data().sheets.push_back(entry);
        }
        return *part;
    }
};

} // namespace

TEST(ExternalDocument, AsksTheRegistryWithItsOwnFileName)
{
    referencing refs;
    EXPECT_EQ(refs.external.name(), book);
    EXPECT_FALSE(refs.external.contains_sheet(nullptr));
    EXPECT_FALSE(refs.external.contains_sheet("Values"));
    refs.access.add_ext_key(book, "Values", "Grid");
    refs.access.add_ext_key("/data/other.xlsx", "Other", "Other");
    // After these keys, a null sheet name counts as found. Other does not, because its key names a
    // different file and lookups use this document's own name.
    refs.access.add_ext_key(book, "", "");

    EXPECT_TRUE(refs.external.contains_sheet("Values"));
    EXPECT_FALSE(refs.external.contains_sheet("Other"));
    EXPECT_TRUE(refs.external.contains_sheet(nullptr));
    EXPECT_TRUE(refs.external.contains_grid("Values", "Grid"));
    EXPECT_FALSE(refs.external.contains_grid("Values", "Values"));
    EXPECT_TRUE(refs.external.contains_grid(nullptr, nullptr));
}

TEST(ExternalDocument, MakesOnlyALightWorkbookPartAtTheRoot)
{
    referencing refs;
    // Only the officeDocument type yields a part; the extended and core property types get null.
    EXPECT_EQ(refs.external.create_main_part(T("extended-properties")), nullptr);
    EXPECT_EQ(refs.external.create_main_part("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
              nullptr);
    xq::xml_part_t& part = refs.light_workbook({});
    EXPECT_EQ(refs.external.get_workbook_part(), &part);
    // The part is read lightly but still follows its relationships; the workbook-only load in a
    // later test turns that off.
    EXPECT_FALSE(part.full_load());
    EXPECT_TRUE(part.follow_relationships());
    // Asking again returns the existing part instead of adding a second, so the root holds exactly
    // one.
    EXPECT_EQ(refs.external.create_main_part(T("officeDocument")), &part);
    EXPECT_EQ(refs.external.root_container().size(), 1u);

    xq::workbook_t& workbook = *part.get_workbook();
    EXPECT_EQ(workbook.get_document(), &refs.external);
    EXPECT_EQ(workbook.get_external_document(), &refs.external);
    EXPECT_EQ(workbook.get_ext_doc_name(), book);
    // The external workbook carries its document's file name, while the home workbook's is empty.
    EXPECT_EQ(refs.home.get_workbook()->get_ext_doc_name(), "");

    // Of the workbook's children only the shared strings are read.
    EXPECT_EQ(part.create_child_part(T("styles"), "rId1"), nullptr);
    EXPECT_EQ(part.create_child_part(T("theme"), "rId2"), nullptr);
    EXPECT_NE(part.create_child_part(T("sharedStrings"), "rId3"), nullptr);
    EXPECT_EQ(workbook.get_workbook_styles(), nullptr);
    EXPECT_EQ(part.get_child_parts().size(), 1u);
}

TEST(ExternalDocument, ReadsOnlyTheReferencedSheets)
{
    referencing refs;
    refs.access.add_ext_key(book, "Values", "Values");
    refs.access.add_ext_key("/data/other.xlsx", "Other", "Other");
    xq::xml_part_t& part = refs.light_workbook({{"rId1", "Values"}, {"rId2", "Other"}});

    // rId2 is the sheet Other, whose key names another file. rId9 has no sheet record, and a null
    // id names nothing, so none of these gets a part.
    EXPECT_EQ(part.create_child_part(T("worksheet"), "rId2"), nullptr);
    EXPECT_EQ(part.create_child_part(T("worksheet"), "rId9"), nullptr);
    EXPECT_EQ(part.create_child_part(T("worksheet"), nullptr), nullptr);
    xq::xml_part_t* sheet = part.create_child_part(T("worksheet"), "rId1");
    ASSERT_NE(sheet, nullptr);
    // The referenced sheet gets a part and, like its workbook, is read without full load.
    EXPECT_FALSE(sheet->full_load());
}

TEST(ExternalDocument, ItsTablesAskTheRegistryThatLoadsIt)
{
    referencing refs;
    const int id = refs.access.add_ext_key(book, "Values", "Values");
    refs.access.add_ext_ref(id, xq::range_t(3, 2, 3, 2));
    xq::xml_part_t& part = refs.light_workbook({{"rId1", "Values"}});
    xq::xml_part_t* sheet_part = part.create_child_part(T("worksheet"), "rId1");
    ASSERT_NE(sheet_part, nullptr);
    xq::worktable_t* table = static_cast<xq::worksheet_t*>(sheet_part->get_component())->add_worktable({});
    ASSERT_NE(table, nullptr);

    // The worktable's access answers from the registry that loaded the external workbook, so the
    // cell added to refs.access above is seen here.
    const auto* access = table->get_doc_model_access();
    ASSERT_NE(access, nullptr);
    const std::string name = part.get_workbook()->get_ext_doc_name();
    // Row 3 across all 16384 columns meets the stored cell at row 3, column 2; row 4 does not.
    EXPECT_TRUE(access->contains_ext_range(name, "Values", "Values", xq::range_t(3, 1, 3, 16384)));
    EXPECT_FALSE(access->contains_ext_range(name, "Values", "Values", xq::range_t(4, 1, 4, 16384)));
    EXPECT_TRUE(access->contains_ext_ref(name, "Values", "Values", {3, 2}));
    EXPECT_TRUE(access->contains_ext_key(name, "Values", "Values"));
    EXPECT_TRUE(access->contains_ext_group(name, "Values"));
}

TEST(ExternalDocument, WorkbookOnlyLoadFollowsNoRelationshipAndIsNotRepeated)
{
    referencing refs;
    // A missing file fails as any load does, and leaves the document unloaded.
    EXPECT_THROW(refs.external.load_ext_workbook(), xq::archive_error);
    // The failed call still leaves the document in workbook-only mode, and the part made next
    // inherits it by following no relationships.
    EXPECT_TRUE(refs.external.workbook_only());
    EXPECT_FALSE(refs.external.loaded());
    EXPECT_EQ(refs.external.get_workbook_part(), nullptr);

    xq::xml_part_t* part = refs.external.create_main_part(T("officeDocument"));
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->follow_relationships());
    // Once the workbook part exists, a full load throws loading_error instead of reading again.
    EXPECT_THROW(refs.external.load_ext_document(), xq::loading_error);
}

namespace {

const std::string values_path = std::string(XQ_TEST_DATA_DIR) + "/opx-values.xlsx";

// The kinds of the parts below a container, depth first.
void collect_kinds(const xq::part_container& parts, std::vector<int>& kinds)
{
    for (const auto& part : parts) {
        kinds.push_back(part->get_kind());
        collect_kinds(part->get_child_parts(), kinds);
    }
}

int kind_of(const char* type)
{
    // which_part maps a full relationship type to the kind that get_kind reports, so parts can be
    // compared by short type name.
    return xq::part_container::which_part(T(type));
}

} // namespace

TEST(ExternalDocument, LoadsTheReferencedWorkbookWithoutFullLoad)
{
    xq::xml_document_t home;
    ASSERT_TRUE(home.create_blank_document());
    xq::xml_doc_access access(home);
    access.add_ext_key(values_path, "Values", "Values");
    // The one key names one document, so one external_document_t is created and loaded for it.
    ASSERT_TRUE(access.load_all_ext_ref());
    ASSERT_EQ(access.external_documents().size(), 1u);
    const xq::external_document_t& first = *access.external_documents()[0];
    EXPECT_TRUE(first.loaded());
    EXPECT_EQ(first.name(), values_path);
    EXPECT_EQ(first.get_file_format(), xq::file_format_enum::unknown);

    // No document-property part at the root: the workbook part alone, read lightly.
    const xq::part_container& root = const_cast<xq::external_document_t&>(first).root_container();
    ASSERT_EQ(root.size(), 1u);
    const xq::xml_part_t& workbook = **root.begin();
    EXPECT_EQ(workbook.get_kind(), kind_of("officeDocument"));
    EXPECT_EQ(first.get_workbook_part(), &workbook);
    EXPECT_FALSE(workbook.full_load());
    std::vector<int> kinds;
    collect_kinds(root, kinds);
    for (int kind : kinds) {
        EXPECT_NE(kind, kind_of("styles"));
        EXPECT_NE(kind, kind_of("theme"));
    }
    EXPECT_EQ(first.get_workbook()->get_workbook_styles(), nullptr);
    EXPECT_EQ(first.get_workbook()->get_ext_doc_name(), values_path);

    // A later call reads the workbook afresh in place of the earlier one.
    ASSERT_TRUE(access.load_all_ext_ref());
    ASSERT_EQ(access.external_documents().size(), 1u);
    // The list now holds a new object, so first is only compared by address.
    EXPECT_NE(access.external_documents()[0].get(), &first);
    EXPECT_TRUE(access.external_documents()[0]->loaded());
}

TEST(ExternalDocument, WorkbookOnlyLoadCreatesNoChildPart)
{
    xq::xml_document_t home;
    ASSERT_TRUE(home.create_blank_document());
    xq::xml_doc_access access(home);
    access.add_ext_key(values_path, "Values", "Values");
    xq::external_document_t external(access, values_path);
    // Unlike load_all_ext_ref, this reads the workbook part only and leaves loaded() false.
    external.load_ext_workbook();
    EXPECT_FALSE(external.loaded());
    ASSERT_NE(external.get_workbook_part(), nullptr);
    EXPECT_FALSE(external.get_workbook_part()->follow_relationships());
    EXPECT_EQ(external.root_container().size(), 1u);
    // Only the shared strings that after-loading makes on demand.
    for (const auto& child : external.get_workbook_part()->get_child_parts())
        EXPECT_EQ(child->get_kind(), kind_of("sharedStrings"));
}

TEST(ExternalDocument, OnlyDocumentsNamedByKeysAreLoaded)
{
    xq::xml_document_t home;
    ASSERT_TRUE(home.create_blank_document());
    xq::xml_doc_access access(home);
    access.add_ext_key("", "Values", "Values");
    ASSERT_TRUE(access.load_all_ext_ref());
    // A key with an empty document name names no file, so nothing is loaded and the call still
    // succeeds.
    EXPECT_TRUE(access.external_documents().empty());

    // A missing workbook fails the call as its load does.
    access.add_ext_key(values_path + ".missing", "Values", "Values");
    EXPECT_THROW(access.load_all_ext_ref(), xq::archive_error);
    // The failed load leaves no document in the list.
    EXPECT_TRUE(access.external_documents().empty());
}

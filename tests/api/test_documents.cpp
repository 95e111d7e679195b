#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <functional>
#include <string>
#include <vector>

#include "api/document_impl.h"
#include "api/document_manager.h"
#include "api_support.h"
#include "common/include/general_error.h"

namespace {

using api_test::add_worksheet;
using api_test::last_message;
using api_test::scratch_file;

const char* const invalid_handle = "Invalid or released handle.";

TEST(Documents, SecondNamesAreTheSameFunctions)
{
    EXPECT_EQ(&create_document, &doc_create);
    EXPECT_EQ(&load_document, &doc_load);
    EXPECT_EQ(&create_csv_policy, &doc_create_csv_policy);
    EXPECT_EQ(&load_csv, &doc_load_csv);
    for (xq_document* (*create)() : {&create_document, &doc_create}) {
        xq_document* doc = create();
        ASSERT_NE(doc, nullptr);
        EXPECT_NE(doc_get_workbook(doc), nullptr);
        doc_release(doc);
    }
    for (xq_document* (*load)(const char*) : {&load_document, &doc_load}) {
        EXPECT_EQ(load(nullptr), nullptr);
        EXPECT_EQ(last_message(), "The file name can not be empty.");
    }
    for (xq_csv_policy* (*create)() : {&create_csv_policy, &doc_create_csv_policy})
        EXPECT_NE(create(), nullptr);
}

TEST(Documents, AReleasedDocumentIsRefusedEverywhere)
{
    xq_document* doc = create_document();
    xq_workbook* wb = doc_get_workbook(doc);
    add_worksheet(doc);
    doc_release(doc);

    EXPECT_EQ(doc_get_workbook(doc), nullptr);
    EXPECT_EQ(last_message(), invalid_handle);
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(doc_save(doc, "x.xlsx"), 0);
    EXPECT_EQ(last_message(), invalid_handle);
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(doc_save_to_csv(doc, "x.csv"), 0);
    EXPECT_EQ(last_message(), invalid_handle);
    xq::runtime_message::get().add_msg("before");
    doc_release(doc);
    EXPECT_EQ(last_message(), invalid_handle);
    // The workbook handle went with its document.
    xq::runtime_message::get().add_msg("before");
    EXPECT_EQ(wb_sheet_count(wb), -1);
    EXPECT_EQ(last_message(), invalid_handle);
}

TEST(Documents, NullAndForeignHandlesAreRefused)
{
    xq_csv_policy* policy = create_csv_policy();
    xq_document* doc = create_document();
    for (xq_document* bad : {static_cast<xq_document*>(nullptr), reinterpret_cast<xq_document*>(policy),
                             reinterpret_cast<xq_document*>(doc_get_workbook(doc))}) {
        xq::runtime_message::get().add_msg("before");
        EXPECT_EQ(doc_get_workbook(bad), nullptr);
        EXPECT_EQ(last_message(), invalid_handle);
        EXPECT_EQ(doc_save(bad, "x.xlsx"), 0);
        EXPECT_EQ(doc_save_to_csv(bad, "x.csv"), 0);
        xq::runtime_message::get().add_msg("before");
        doc_release(bad);
        EXPECT_EQ(last_message(), invalid_handle);
    }
    EXPECT_NE(doc_get_workbook(doc), nullptr);
    doc_release(doc);
}

TEST(Documents, LoadingRefusesEmptyNamesAndReportsUnreadableFiles)
{
    for (const char* path : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(load_document(path), nullptr);
        EXPECT_EQ(last_message(), "The file name can not be empty.");
    }
    const scratch_file missing("missing.xlsx");
    const scratch_file text("text.xlsx");
    text.write("not a package\n");
    for (const scratch_file* file : {&missing, &text}) {
        // A failed load registers nothing, so the second attempt fails the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(load_document(file->path().c_str()), nullptr);
            EXPECT_NE(last_message().find(file->path()), std::string::npos) << last_message();
            EXPECT_EQ(last_message().find("has been loaded"), std::string::npos);
        }
    }
}

TEST(Documents, SavingNeedsAWorksheetAndAName)
{
    xq_document* doc = create_document();
    for (const char* path : {static_cast<const char*>(nullptr), "", "book.xlsx"}) {
        EXPECT_EQ(doc_save(doc, path), 0);
        EXPECT_EQ(last_message(), "At least one worksheet needs to be added.");
    }
    add_worksheet(doc);
    EXPECT_EQ(doc_save(doc, nullptr), 0);
    EXPECT_EQ(last_message(), "Saved file name can not be empty.");
    doc_release(doc);
}

TEST(Documents, AFailedSaveKeepsTheRegisteredName)
{
    const scratch_file target("failed.xlsx");
    xq_document* doc = create_document();
    add_worksheet(doc);
    xq::runtime_message::get().add_msg("before");
    // Writing packages fails for now; whatever the reason, the name must not be taken.
    if (doc_save(doc, target.path().c_str()) == 0) {
        EXPECT_NE(last_message(), "before");
        EXPECT_EQ(doc_save(doc, nullptr), 0);
        EXPECT_EQ(last_message(), "Saved file name can not be empty.");
        EXPECT_EQ(load_document(target.path().c_str()), nullptr);
        EXPECT_EQ(last_message().find("has been loaded"), std::string::npos);
    }
    doc_release(doc);
}

TEST(Documents, SavingAsCsvWithoutANamePassesAnEmptyName)
{
    // An empty name saves the active sheet under its own name in the working folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("xq_csv_name_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    xq_document* doc = create_document();
    add_worksheet(doc);
    EXPECT_EQ(doc_save_to_csv(doc, nullptr), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Sheet1.csv"));
    doc_release(doc);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

TEST(Documents, APolicyStaysAvailableUntilALoadSucceeds)
{
    xq_csv_policy* policy = create_csv_policy();
    EXPECT_EQ(load_csv(nullptr, policy), nullptr);
    EXPECT_EQ(last_message(), "The file name can not be empty.");
    const scratch_file missing("missing.csv");
    // The failed loads hand the policy back each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(load_csv(missing.path().c_str(), policy), nullptr);
        EXPECT_NE(last_message(), "The CSV policy is not available.");
    }
    EXPECT_EQ(load_csv(missing.path().c_str(), nullptr), nullptr);
    EXPECT_NE(last_message(), "The CSV policy is not available.");
}

TEST(Documents, APolicyTheManagerDoesNotHoldIsNotAvailable)
{
    xq_document* doc = create_document();
    const scratch_file csv("data.csv");
    csv.write("a,b\n1,2\n");
    for (const xq_csv_policy* foreign : {reinterpret_cast<const xq_csv_policy*>(doc),
                                         reinterpret_cast<const xq_csv_policy*>(doc_get_workbook(doc))}) {
        EXPECT_EQ(load_csv(csv.path().c_str(), foreign), nullptr);
        EXPECT_EQ(last_message(), "The CSV policy is not available.");
    }
    doc_release(doc);
}

// Nothing is released here: the manager destroys what is left at exit, which the leak checker
// of the sanitizer build watches.
TEST(Documents, WhatIsNeverReleasedGoesAtExit)
{
    for (int i = 0; i < 3; ++i) {
        xq_document* doc = create_document();
        add_worksheet(doc);
        ASSERT_NE(create_csv_policy(), nullptr);
    }
}

// What the manager's destruction at exit may use is made before the manager, so it is destroyed
// after it. The child of the death test runs the program anew, so nothing is made yet: the
// manager first, then an exit handler, then a call on the message channel. The handler runs
// after whatever was made after it is destroyed, and writes a message: had the channel only
// been made by that last call, it would be gone and the write a use after free. (The limits
// are never destroyed: limits.cpp asserts that they are trivially destructible.)
TEST(DocumentsAtExit, TheMessageChannelOutlivesTheManager)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            xq::idocument_manager::get();
            std::atexit([] { xq::runtime_message::get().add_msg(std::string(64, 'b')); });
            xq::runtime_message::get().add_msg(std::string(64, 'a'));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace

namespace {

// Saving cannot write a package yet, so the names a save would register are set directly.
TEST(DocumentManager, ARegisteredNameRefusesASecondLoadUntilItMoves)
{
    xq::idocument_manager& manager = xq::idocument_manager::get();
    xq_document* doc = create_document();
    const auto* impl = static_cast<const xq::iDocument_impl*>(doc);
    EXPECT_EQ(manager.get_file_name(impl), "");

    manager.update_mapping(impl, "a.xlsx");
    EXPECT_EQ(manager.get_package_name(impl), "a.xlsx");
    EXPECT_EQ(load_document("a.xlsx"), nullptr);
    EXPECT_EQ(api_test::last_message(), "File a.xlsx has been loaded.");
    // Names are compared as given.
    EXPECT_EQ(load_document("./a.xlsx"), nullptr);
    EXPECT_EQ(api_test::last_message().find("has been loaded"), std::string::npos);

    manager.update_mapping(impl, "b.xlsx");
    EXPECT_EQ(load_document("a.xlsx"), nullptr);
    EXPECT_EQ(api_test::last_message().find("has been loaded"), std::string::npos);
    EXPECT_EQ(load_document("b.xlsx"), nullptr);
    EXPECT_EQ(api_test::last_message(), "File b.xlsx has been loaded.");

    doc_release(doc);
    EXPECT_EQ(load_document("b.xlsx"), nullptr);
    EXPECT_EQ(api_test::last_message().find("has been loaded"), std::string::npos);
}

TEST(DocumentManager, ADocumentItDoesNotHoldIsAnInternalError)
{
    xq::idocument_manager& manager = xq::idocument_manager::get();
    xq_document* doc = create_document();
    const auto* impl = static_cast<const xq::iDocument_impl*>(doc);
    doc_release(doc);
    for (const auto& call : {std::function<void()>([&] { manager.update_mapping(impl, "x.xlsx"); }),
                             std::function<void()>([&] { manager.delete_idocument(impl); })}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const xq::general_error& e) {
            EXPECT_STREQ(e.what(), "Internal logic error: Unable to find the idocument to update.");
        }
    }
    EXPECT_EQ(manager.get_file_name(impl), "");
}

} // namespace

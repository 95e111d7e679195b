#include "outside/outside_tools.h"

#include <filesystem>
#include <string>

#include "api/api_support.h"
#include "common/zip_test_support.h"
#include "xqcells/xqcells.h"

using outside_test::run_check;
using zip_test::scratch_dir;

namespace {

namespace fs = std::filesystem;

// The copy ours saves of the workbook whose first external reference entry has no id, before
// the link to other.xlsx that A5 names as [2]; empty after a failure.
fs::path saved_link_copy(const scratch_dir& dir)
{
    const fs::path source = fs::path(XQ_OUTSIDE_SCRIPTS) / ".." / "document" / "data" / "link-entry-without-id.xlsx";
    const fs::path saved = dir.path / "links.xlsx";
    xq_document* doc = load_document(source.string().c_str());
    if (!doc) {
        ADD_FAILURE() << api_test::last_message();
        return {};
    }
    EXPECT_EQ(doc_save(doc, saved.string().c_str()), 1) << api_test::last_message();
    doc_release(doc);
    return saved;
}

} // namespace

TEST(OpenpyxlReads, LinkAfterAnEntryWithoutIdKeepsItsNumber)
{
    XQ_NEED_OPENPYXL();
    scratch_dir dir;
    const fs::path saved = saved_link_copy(dir);
    ASSERT_FALSE(saved.empty());
    const auto checked = run_check("check_external_links.py", {"openpyxl", saved.string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

// LibreOffice converts the copy to a workbook of its own, numbering the links its way: there A5
// still names S!A1 of other.xlsx and B5 does not.
TEST(LibreOfficeShows, LinkAfterAnEntryWithoutIdKeepsItsNumber)
{
    XQ_NEED_LIBREOFFICE();
    scratch_dir dir;
    const fs::path saved = saved_link_copy(dir);
    ASSERT_FALSE(saved.empty());
    const scratch_dir profile;
    const fs::path converted = dir.path / "converted";
    fs::create_directories(converted);
    const auto run = outside_test::run_program({outside_test::soffice(), "--headless",
                                                "-env:UserInstallation=file://" + profile.path.string(),
                                                "--convert-to", "xlsx", "--outdir", converted.string(), saved.string()});
    ASSERT_TRUE(fs::exists(converted / "links.xlsx")) << run.output;
    const auto checked = run_check("check_external_links.py", {"libreoffice", (converted / "links.xlsx").string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
}

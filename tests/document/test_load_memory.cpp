// Peak memory of a load, counted by the address sanitizer's allocation hooks: every buffer the
// loader, the parser, the parts and the archive hold is seen.
#include "document/document_support.h"
#include "document/package_builder.h"

#include "common/include/runtime_message.h"
#include "support/allocation_count.h"
#include "xqsheet/document/concrete_resolver/load_limits.h"

namespace {

using allocation_count::counts_allocations;
using peak_growth = allocation_count::growth;

// Ceiling in MiB on peak allocation growth during a load. The test content (a 100 MiB expanded
// entry, a 4 MiB format code, 100 MiB of comments) is larger, so staying under it shows the data
// was not all held at once.
constexpr std::int64_t allowed_mib = 64;

} // namespace

TEST(PackageLoadMemory, ZipBombIsRefusedWithBoundedMemory)
{
    // Without the sanitizer hooks nothing is counted, so the test is skipped rather than passing
    // without measuring.
    if (!counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    document_test::managed_document doc;
    // Built after the document, so only growth from here on, during the load, is measured.
    const peak_growth growth;
    // The load must throw a loading_error naming the oversized entry. The peak check that follows
    // then shows the refusal came before the entry was expanded.
    EXPECT_EQ(document_test::error_of<xq::loading_error>([&] {
        doc.load((std::string(XQ_TEST_DATA_DIR) + "/zipbomb-single-100mib.xlsx").c_str(), false);
    }),
        "The entry xl/worksheets/sheet1.xml expands too much (possible zip bomb).");
    EXPECT_LT(growth.peak_mib(), allowed_mib);
}

TEST(PackageLoadMemory, NumberFormatCodesStaySmall)
{
    if (!counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    zip_test::scratch_dir dir;
    const std::string path = (dir.path / "formats.xlsx").string();
    {
        // Thousands of codes of the longest length, and one of 4 MiB that is dropped.
        document_test::package_builder package;
        std::string formats = "<numFmts>";
        // Codes are padded to exactly 255 characters: i=42 gives "42" followed by 253 zeros. Ids
        // run from 164 to 4163.
        for (int i = 0; i < 4000; ++i) {
            const std::string number = std::to_string(i);
            formats += "<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"" + number +
                       std::string(255 - number.size(), '0') + "\"/>";
        }
        // 4 << 20 is 4194304 zeros, far past 255 characters. The load must report this code and go
        // on without it.
        formats += "<numFmt numFmtId=\"9000\" formatCode=\"" + std::string(std::size_t{4} << 20, '0') + "\"/>";
        package.entries["xl/styles.xml"] = "<styleSheet xmlns=\"" + document_test::ns_main + "\">" + formats +
                                           "</numFmts></styleSheet>";
        package.override_type("xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        package.add_record("xl/_rels/workbook.xml.rels", {"rId2", "styles", "styles.xml"});
        package.write(path);
    }
    document_test::managed_document doc;
    const peak_growth growth;
    doc.load(path.c_str(), false);
    EXPECT_LT(growth.peak_mib(), allowed_mib);
    // The load succeeds, and the over-long code shows up only as the last runtime message.
    EXPECT_EQ(xq::runtime_message::get().last_message(), "The number format code is longer than 255 characters.");
}

TEST(PackageLoadMemory, LargePartIsStreamed)
{
    if (!counts_allocations())
        GTEST_SKIP() << "allocations are counted under the address sanitizer only";
    zip_test::scratch_dir dir;
    const std::string path = (dir.path / "big.xlsx").string();
    {
        document_test::package_builder package;
        // Many short constructs: one text of that size would be one construct, refused past 64 MiB.
        std::string comments;
        // Reserving once avoids repeated reallocation while the 100 MiB text is built; this
        // happens before growth is measured.
        comments.reserve(std::size_t{100} << 20);
        // Appends whole comments until the size reaches 100 MiB, so the text ends slightly past
        // that size.
        while (comments.size() < (std::size_t{100} << 20))
            comments += "<!-- a comment the parser skips -->\n";
        package.entries["xl/worksheets/sheet1.xml"] =
            "<worksheet xmlns=\"" + document_test::ns_main + "\"><sheetData>" + comments + "</sheetData></worksheet>";
        package.write(path);
    }
    // The limits are global, read and set through free functions, so the saved copy is put back
    // after the load.
    const xq::load_limits saved = xq::get_load_limits();
    xq::load_limits limits = saved;
    // Let 100 MiB through, so that the whole entry is read.
    limits.bomb_floor = std::uint64_t{1} << 30;
    xq::set_load_limits(limits);
    document_test::managed_document doc;
    const peak_growth growth;
    doc.load(path.c_str(), false);
    xq::set_load_limits(saved);
    EXPECT_LT(growth.peak_mib(), allowed_mib);
    // A workbook part exists, so the load completed instead of being refused.
    EXPECT_NE(doc.get_workbook_part(), nullptr);
}

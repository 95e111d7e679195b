/*
 * Loads fixture packages through managed_document, saves them as standard packages, then opens the
 * original and the saved file as zip archives and compares parts found by following relationships,
 * as a reader would. package lists the entry names once when it is built. records parses a part's
 * relationships entry with regular expressions and turns targets into entry names, and
 * target_where picks the first matching record. round_trip saves a fixture and holds both
 * packages. The tests also check entry order, repeatable output, two-thread use, dropped entries
 * outside the parts, and parts the library does not model being carried through.
 */
#include "document/document_support.h"

#include <map>
#include <regex>
#include <thread>
#include <vector>

#include "document/package_builder.h"
#include "xqsheet/document/concrete_resolver/package_names.h"

using document_test::managed_document;
using xq::file_format_enum;
using zip_test::scratch_dir;

namespace {

// T and P are the two relationship-type namespaces; tests append the type's last segment to build
// a full type name.
const std::string T = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string P = "http://schemas.openxmlformats.org/package/2006/relationships/";

// Fixtures are named without an extension, so "opx-values" maps to the file opx-values.xlsx in the
// test data folder.
std::string fixture(const std::string& name)
{
    return std::string(XQ_TEST_DATA_DIR) + "/" + name + ".xlsx";
}

struct record {
    std::string id, type, target;
};

// A package on disk, read entry by entry, with its relationships followed the way a reader does.
struct package {
    xq::zip_archive zip;
    std::vector<std::string> names;

    // Entry names are kept in archive order, which the first/last entry checks rely on.
    explicit package(const std::string& path)
    {
        zip.open_zip_file(path);
        for (const auto& entry : zip.entries())
            names.push_back(entry.name);
    }
    std::string bytes(const std::string& name)
    {
        const std::vector<char> data = zip.read_entry(name);
        return {data.begin(), data.end()};
    }
    // The records of a part's relationships file ("" for the package root), targets resolved to
    // entry names.
    std::vector<record> records(const std::string& part)
    {
        // The package root has no file name, so its relationships entry is fixed rather than
        // derived from a part name.
        const std::string rels = part.empty() ? "_rels/.rels" : xq::relationships_entry_of(part);
        std::vector<record> found;
        // A missing relationships entry yields no records, so target_where reports the lookup as a
        // failure instead of reading an absent entry.
        if (std::find(names.begin(), names.end(), rels) == names.end())
            return found;
        const std::string text = bytes(rels);
        // The patterns are static so they compile once; each match of the first is one opening
        // Relationship tag, and the second captures an attribute name and its quoted value.
        static const std::regex element("<Relationship\\b[^>]*>");
        static const std::regex attribute("(Id|Type|Target)=\"([^\"]*)\"");
        for (std::sregex_iterator e(text.begin(), text.end(), element), end; e != end; ++e) {
            record r;
            const std::string tag = e->str();
            for (std::sregex_iterator a(tag.begin(), tag.end(), attribute); a != end; ++a)
                ((*a)[1] == "Id" ? r.id : (*a)[1] == "Type" ? r.type : r.target) = (*a)[2];
            // A target starting with "/" is taken from the root; otherwise it is joined to the
            // part's folder. For example, "xl/worksheets/sheet1.xml" with
            // "../drawings/drawing1.xml" becomes "xl/drawings/drawing1.xml" once normalised.
            const std::string joined = r.target.starts_with("/")
                                           ? r.target
                                           : std::string(xq::folder_of(part)) + "/" + r.target;
            // The inside/outside result is ignored, so a target that climbs above the root still
            // gets its clipped name.
            xq::normalise_part_name(joined, r.target);
            found.push_back(r);
        }
        return found;
    }
    // The target of the first record whose field (&record::type or &record::id) has that value.
    std::string target_where(const std::string& part, std::string record::*field, const std::string& value)
    {
        for (const auto& r : records(part))
            if (r.*field == value)
                return r.target;
        ADD_FAILURE() << "no " << value << " below '" << part << "'";
        return "";
    }
    std::string target_of_type(const std::string& part, const std::string& type)
    {
        return target_where(part, &record::type, type);
    }
    std::string target_of_id(const std::string& part, const std::string& id) { return target_where(part, &record::id, id); }
};

// Returns the saved file's bytes so callers can compare whole packages.
std::string load_and_save(const std::string& source, const std::filesystem::path& saved)
{
    managed_document doc;
    doc.load(source.c_str(), false);
    doc.save(saved.string().c_str(), file_format_enum::standard_package);
    return zip_test::read_file(saved);
}

// A fixture loaded and saved once: the original package beside the saved one.
struct round_trip {
    scratch_dir dir;
    package original;
    package saved;

    // Members are built in declaration order, so dir exists before saved_copy writes into its
    // folder; saved_copy is static and takes dir explicitly because it runs inside the initialiser
    // list.
    explicit round_trip(const std::string& name) : original(fixture(name)), saved(saved_copy(name, dir)) {}

    static std::string saved_copy(const std::string& name, const scratch_dir& dir)
    {
        const auto out = dir.path / ("saved-" + name + ".xlsx");
        load_and_save(fixture(name), out);
        return out.string();
    }
};

} // namespace

TEST(PackageRoundTrip, PartsTheLibraryDoesNotModelComeBackUnchanged)
{
    struct carried {
        const char* fixture;
        std::vector<std::string> root_types;
    };
    const carried cases[] = {
        {"opx-values", {P + "metadata/core-properties", T + "extended-properties"}},
        {"lo-roundtrip-opx-values", {P + "metadata/core-properties", T + "extended-properties", T + "custom-properties"}},
        {"opx-sheets", {P + "metadata/core-properties", T + "extended-properties"}},
    };
    for (const auto& c : cases) {
        // The trace tags every failure in this iteration with the fixture name.
        SCOPED_TRACE(c.fixture);
        round_trip run(c.fixture);
        package& original = run.original;
        package& saved = run.saved;
        // Root parts of the listed types must come back byte for byte, each found through its
        // relationship type in both packages.
        for (const auto& type : c.root_types)
            EXPECT_EQ(saved.bytes(saved.target_of_type("", type)), original.bytes(original.target_of_type("", type))) << type;
        const std::string workbook = saved.target_of_type("", T + "officeDocument");
        EXPECT_EQ(workbook, "xl/workbook.xml");
        // The theme comparison is made for every fixture except lo-roundtrip-opx-values.
        if (std::string(c.fixture) != "lo-roundtrip-opx-values") {
            EXPECT_EQ(saved.bytes(saved.target_of_type(workbook, T + "theme")),
                      original.bytes(original.target_of_type("xl/workbook.xml", T + "theme")));
        }
        // Saved entries start with the root relationships and end with the content types; no
        // calculation chain is written.
        EXPECT_EQ(saved.names.front(), "_rels/.rels");
        EXPECT_EQ(saved.names.back(), "[Content_Types].xml");
        EXPECT_EQ(std::count(saved.names.begin(), saved.names.end(), "xl/calcChain.xml"), 0);
    }
}

TEST(PackageRoundTrip, AChartsheetKeepsItsDrawingAndChartUnderTheSameIds)
{
    round_trip run("opx-sheets");
    package& original = run.original;
    package& saved = run.saved;

    const std::string chartsheet = saved.target_of_type("xl/workbook.xml", T + "chartsheet");
    const std::string original_chartsheet = original.target_of_type("xl/workbook.xml", T + "chartsheet");
    // The chartsheet's bytes are copied unchanged, so the relationship ids inside them must still
    // lead to the same parts.
    EXPECT_EQ(saved.bytes(chartsheet), original.bytes(original_chartsheet));
    // The bytes name their drawing and chart by id, so the ids must lead to the same parts.
    const std::string drawing = saved.target_of_id(chartsheet, "rId1");
    const std::string original_drawing = original.target_of_id(original_chartsheet, "rId1");
    EXPECT_EQ(saved.bytes(drawing), original.bytes(original_drawing));
    // rId1 is followed a second time, from the drawing to its chart.
    EXPECT_EQ(saved.bytes(saved.target_of_id(drawing, "rId1")),
              original.bytes(original.target_of_id(original_drawing, "rId1")));
    // The worksheets stay worksheets beside the chartsheet.
    std::vector<record> listed = saved.records("xl/workbook.xml");
    // The fixture's workbook lists seven worksheet relationships besides the chartsheet.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const record& r) { return r.type == T + "worksheet"; }), 7);
}

TEST(PackageRoundTrip, APictureIsOneMediaEntry)
{
    round_trip run("opx-image");
    package& saved = run.saved;
    const auto media = std::count_if(saved.names.begin(), saved.names.end(),
                                     [](const std::string& n) { return n.starts_with("xl/media/"); });
    // The picture is stored once under xl/media and is reached through workbook, worksheet,
    // drawing and image relationships in turn.
    EXPECT_EQ(media, 1);
    const std::string sheet = saved.target_of_type("xl/workbook.xml", T + "worksheet");
    const std::string drawing = saved.target_of_type(sheet, T + "drawing");
    EXPECT_EQ(saved.bytes(saved.target_of_type(drawing, T + "image")), run.original.bytes("xl/media/image1.png"));
}

TEST(PackageRoundTrip, TwoSavesOfOneDocumentAreByteIdentical)
{
    scratch_dir dir;
    managed_document doc;
    doc.load(fixture("opx-sheets").c_str(), false);
    const auto one = dir.path / "one.xlsx";
    const auto two = dir.path / "two.xlsx";
    doc.save(one.string().c_str(), file_format_enum::standard_package);
    doc.save(two.string().c_str(), file_format_enum::standard_package);
    // Both saves come from one loaded document, so a second save must not differ because of the
    // first.
    EXPECT_EQ(zip_test::read_file(one), zip_test::read_file(two));
}

TEST(PackageRoundTrip, TwoThreadsLoadingAndSavingMatchOneThread)
{
    const std::vector<std::string> names = {"opx-values", "lo-roundtrip-opx-values", "opx-sheets", "opx-image"};
    scratch_dir dir;
    std::map<std::string, std::string> sources, reference;
    for (const auto& name : names) {
        sources[name] = fixture(name);
        // References are made single-threaded first, before any thread starts, so both maps are
        // only read while the threads run.
        reference[name] = load_and_save(sources[name], dir.path / ("reference-" + name + ".xlsx"));
    }

    constexpr int rounds = 3;
    std::vector<std::pair<std::string, std::string>> results[2];
    // File names combine thread, round and fixture, so no two saves share a path. Each thread
    // appends only to its own results vector, and sources.at is used because operator[] could
    // insert while the other thread reads.
    auto work = [&](int thread) {
        for (int i = 0; i < rounds; ++i)
            for (const auto& name : names) {
                const auto out = dir.path / (std::to_string(thread) + "-" + std::to_string(i) + "-" + name + ".xlsx");
                try {
                    results[thread].emplace_back(name, load_and_save(sources.at(name), out));
                } catch (const std::exception& e) {
                    // An exception is stored as text rather than let out, since an exception
                    // escaping a thread function ends the process; the stored text then fails the
                    // comparison below.
                    results[thread].emplace_back(name, std::string("failed: ") + e.what());
                }
            }
    };
    std::thread one(work, 0);
    std::thread two(work, 1);
    one.join();
    two.join();
    for (const auto& saved : results) {
        // Each thread must finish every save: 3 rounds over 4 fixtures gives 12 results.
        ASSERT_EQ(saved.size(), names.size() * rounds);
        for (const auto& [name, bytes] : saved)
            EXPECT_EQ(bytes, reference[name]) << name;
    }
}

TEST(PackageRoundTrip, EntriesOutsideThePartsAreNotWrittenBack)
{
    // The saved package may hold only valid part names, with nothing named "evil", while the real
    // worksheet is kept.
    round_trip run("zip-path-dotdot");
    const package& saved = run.saved;
    for (const auto& name : saved.names) {
        EXPECT_TRUE(xq::is_part_name(name)) << name;
        EXPECT_EQ(name.find("evil"), std::string::npos) << name;
    }
    EXPECT_TRUE(std::find(saved.names.begin(), saved.names.end(), "xl/worksheets/sheet1.xml") != saved.names.end());
}

TEST(PackageRoundTrip, UnknownVocabularyIsWrittenBackUnderItsParent)
{
    using document_test::package_builder;
    package_builder built;
    built.entries.erase("xl/styles.xml"); // the built-in style sheet stays, as with the stand-in reader
    // The workbook relationships are replaced by just the worksheet and the shared strings;
    // add_part below adds the VBA record to this entry.
    built.entries["xl/_rels/workbook.xml.rels"] =
        package_builder::rels({{"rId1", "worksheet", "worksheets/sheet1.xml"}, {"rId3", "sharedStrings", "sharedStrings.xml"}});
    const std::string threaded_type = "http://schemas.microsoft.com/office/2017/10/relationships/threadedComment";
    // The threaded comment hangs below the sheet, so the saved sheet's relationships must still
    // point to it.
    built.add_part("xl/threadedComments/threadedComment1.xml", "<ThreadedComments/>",
                   "application/vnd.ms-excel.threadedcomments+xml", "xl/worksheets/_rels/sheet1.xml.rels",
                   {"rId1", threaded_type, "../threadedComments/threadedComment1.xml"});
    built.add_part("xl/vbaProject.bin", "VBA", "application/vnd.ms-office.vbaProject", "xl/_rels/workbook.xml.rels",
                   {"rId6", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin"});
    // An entry that the content types cover only by a Default for its extension, reached only from
    // the root relationships.
    built.entries["custom/data.dat"] = "opaque";
    built.default_type("dat", "application/x-custom");
    built.add_record("_rels/.rels", {"rId2", "http://example.com/relationships/custom", "custom/data.dat"});
    scratch_dir dir;
    const auto source = dir.path / "built.xlsx";
    built.write(source);

    const auto out = dir.path / "saved.xlsx";
    load_and_save(source.string(), out);
    package saved(out.string());
    EXPECT_EQ(saved.bytes(saved.target_of_type("", "http://example.com/relationships/custom")), "opaque");
    // The unknown part keeps both its bytes and its entry name.
    EXPECT_EQ(saved.target_of_type("", "http://example.com/relationships/custom"), "custom/data.dat");
    EXPECT_EQ(saved.target_of_type("xl/workbook.xml", "http://schemas.microsoft.com/office/2006/relationships/vbaProject"),
              "xl/vbaProject.bin");
    // The sheet lists what hangs below its worktable.
    EXPECT_EQ(saved.bytes(saved.target_of_type("xl/worksheets/sheet1.xml", threaded_type)), "<ThreadedComments/>");
    const std::string types = saved.bytes("[Content_Types].xml");
    // The saved content types must contain these exact elements: extension Defaults for "dat" and
    // "bin", and a part Override for the threaded comment.
    for (const char* entry : {R"(<Default Extension="dat" ContentType="application/x-custom"/>)",
                              R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)",
                              R"(<Override PartName="/xl/threadedComments/threadedComment1.xml" ContentType="application/vnd.ms-excel.threadedcomments+xml"/>)"})
        EXPECT_NE(types.find(entry), std::string::npos) << entry;
}

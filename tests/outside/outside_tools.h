#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace outside_test {

// What a program printed (standard output and error together) and how it ended.
struct run_result {
    int status = -1;
    std::string output;
};

// Runs a program with its arguments, no shell in between.
run_result run_program(const std::vector<std::string>& argv);

// Debian's interpreter, where python3-openpyxl installs; empty when it or openpyxl is missing.
std::string python_with_openpyxl();
// LibreOffice's soffice found on PATH; empty when it is missing.
std::string soffice();

// Runs a check script of tests/outside/ with Debian's python3: status 0 is a pass, its output says why not.
run_result run_check(const std::string& script, const std::vector<std::string>& args);

// Converts every workbook in one LibreOffice call, each sheet to <outdir>/<stem>-<sheet>.csv
// with cells as shown (UTF-8, comma, double quotes; the ninth option token asks for the shown
// text: without it a number is written raw, "1.5" under "0.00"). LibreOffice can exit 0 after a failed load,
// so each expected file is checked: the names of those missing, or empty when all are there.
std::vector<std::string> convert_to_csv(const std::vector<std::filesystem::path>& workbooks,
                                        const std::vector<std::vector<std::string>>& sheets,
                                        const std::filesystem::path& outdir);

} // namespace outside_test

#define XQ_NEED_OPENPYXL()                                                                                  \
    do {                                                                                                    \
        if (outside_test::python_with_openpyxl().empty())                                                   \
            GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not installed (python3-openpyxl)";           \
    } while (0)

#define XQ_NEED_LIBREOFFICE()                                                                               \
    do {                                                                                                    \
        if (outside_test::soffice().empty() || outside_test::python_with_openpyxl().empty())                \
            GTEST_SKIP() << "LibreOffice (soffice) or /usr/bin/python3 with openpyxl is not installed";     \
    } while (0)

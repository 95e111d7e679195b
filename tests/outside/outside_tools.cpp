/*
 * Runs outside programs for the tests and finds the two helpers they need. run_program forks,
 * sends the child's standard output and error into one pipe, execs the program without a shell,
 * reads everything, and then waits for the exit status. The other functions build argument lists
 * and go through run_program. The python and soffice lookups run once per process and are cached
 * in function-local statics. convert_to_csv calls soffice once for all workbooks and then checks
 * which expected CSV files exist.
 */
#include "outside/outside_tools.h"

#include <array>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include "common/zip_test_support.h"

namespace outside_test {

run_result run_program(const std::vector<std::string>& argv)
{
    // status stays -1 when argv is empty, the pipe or fork fails, or the child does not exit
    // normally; output keeps whatever was read.
    run_result result;
    int pipe_ends[2];
    if (argv.empty() || ::pipe(pipe_ends) != 0)
        return result;
    // Built before the fork: the child only calls what is safe between fork and exec.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execv needs a null-terminated array, and it does no PATH search, so args[0] must be a path
    // to the program.
    args.push_back(nullptr);
    const pid_t child = ::fork();
    // The child points standard output and error at the pipe and closes its own copies of both
    // ends; if execv returns, the child ends with status 127.
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::dup2(pipe_ends[1], STDERR_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    // The parent closed its write end above, so read returns 0 once the child's copies are gone.
    // Reading everything before waitpid keeps a child with much output from blocking on a full
    // pipe.
    std::array<char, 4096> buffer;
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer.data(), buffer.size())) > 0;)
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

std::string python_with_openpyxl()
{
    // The interpreter must exist at this fixed path and import openpyxl with status 0; otherwise
    // the cached result is empty.
    static const std::string found = [] {
        const std::string python = "/usr/bin/python3";
        if (::access(python.c_str(), X_OK) != 0)
            return std::string();
        return run_program({python, "-c", "import openpyxl"}).status == 0 ? python : std::string();
    }();
    return found;
}

std::string soffice()
{
    static const std::string found = [] {
        const char* path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin";
        // PATH is walked entry by entry, so "/a:/b" gives /a/soffice and then /b/soffice. Because
        // of start <= size, a trailing colon yields one last empty entry, which is checked as
        // plain soffice relative to the working directory.
        for (std::size_t start = 0; start <= dirs.size();) {
            std::size_t end = dirs.find(':', start);
            if (end == std::string::npos)
                end = dirs.size();
            const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "soffice";
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
            start = end + 1;
        }
        return std::string();
    }();
    return found;
}

run_result run_check(const std::string& script, const std::vector<std::string>& args)
{
    // This expects python_with_openpyxl to be non-empty, which the XQ_NEED macros check before any
    // call; the script is looked up under XQ_OUTSIDE_SCRIPTS.
    std::vector<std::string> argv = {python_with_openpyxl(), std::string(XQ_OUTSIDE_SCRIPTS) + "/" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(argv);
}

std::vector<std::string> convert_to_csv(const std::vector<std::filesystem::path>& workbooks,
                                        const std::vector<std::vector<std::string>>& sheets,
                                        const std::filesystem::path& outdir)
{
    // A fresh profile: a shared one is locked by any other soffice running at the time.
    const zip_test::scratch_dir profile;
    // profile lives until the function returns, so its directory exists for the whole conversion.
    std::vector<std::string> argv = {soffice(), "--headless", "-env:UserInstallation=file://" + profile.path.string(),
                                     "--convert-to",
                                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
                                     "--outdir", outdir.string()};
    for (const auto& book : workbooks)
        argv.push_back(book.string());
    // The exit status is not used to judge the conversion; each expected file is checked instead.
    const run_result converted = run_program(argv);
    std::vector<std::string> missing;
    // sheets.at(i) throws std::out_of_range if there are fewer sheet lists than workbooks. For
    // example, book.xlsx with sheet Data must produce outdir/book-Data.csv.
    for (std::size_t i = 0; i < workbooks.size(); ++i)
        for (const std::string& sheet : sheets.at(i)) {
            const auto csv = outdir / (workbooks[i].stem().string() + "-" + sheet + ".csv");
            if (!std::filesystem::exists(csv))
                missing.push_back(csv.filename().string());
        }
    // soffice's output is added as the last entry only when something is missing, so a caller can
    // print the whole list as the failure reason.
    if (!missing.empty())
        missing.push_back("soffice said: " + converted.output);
    return missing;
}

} // namespace outside_test

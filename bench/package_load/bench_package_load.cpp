// Loads the 1,000,000-cell package with each loader in a child process of its own and reports
// the wall time and the peak resident memory the kernel accounts to that child (wait4).
//
//   xq_bench_package_load [FOLDER]
//
// The packages are written to FOLDER (a fresh temporary folder by default). Besides the full
// package, ours also loads one without styles part: while the cell readers are stand-ins that
// is the package layer's own cost, which must stay under 20 MB; the exit status is 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/package_load/package_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr long package_layer_limit_kb = 20 * 1024;

struct outcome {
    bool ran = false;
    int status = -1;
    double seconds = 0;
    long peak_kb = 0;
};

outcome run_child(const std::vector<std::string>& command, const fs::path& errors)
{
    std::vector<char*> argv;
    for (const auto& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        // The loaders' own output is switched off; their complaints are kept for the report.
        const int null = ::open("/dev/null", O_WRONLY);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return {};
    outcome o;
    o.ran = true;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.peak_kb = usage.ru_maxrss;
    return o;
}

std::string first_line(const fs::path& file)
{
    std::string line;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, f))
            line = buffer;
        std::fclose(f);
    }
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool on_path(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        if (::access((fs::path(dirs.substr(start, colon - start)) / program).c_str(), X_OK) == 0)
            return true;
        start = colon + 1;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path folder;
    if (argc > 1) {
        folder = argv[1];
        fs::create_directories(folder);
    } else {
        std::string pattern = (fs::temp_directory_path() / "xq_bench_load_XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
    }
    const fs::path full = folder / "cells.xlsx";
    const fs::path bare = folder / "cells-no-styles.xlsx";
    xq_bench::write_cells_package(full.string(), true);
    xq_bench::write_cells_package(bare.string(), false);
    std::printf("package: %s (%.1f MB)\n", full.c_str(), static_cast<double>(fs::file_size(full)) / 1e6);

    const fs::path child = fs::canonical("/proc/self/exe").parent_path() / "xq_load_child";
    struct loader {
        const char* label;
        std::vector<std::string> command;
        // orcus-xlsx 0.17 loads the whole file with output "none" and then exits 1 in silence.
        bool silent_one_is_success = false;
    };
    std::vector<loader> loaders = {
        {"xqcells", {child.string(), full.string()}},
        {"xqcells, no styles part", {child.string(), bare.string()}},
    };
    if (on_path("orcus-xlsx"))
        loaders.push_back({"orcus-xlsx", {"orcus-xlsx", "--output-format", "none", full.string()}, true});
    else
        std::printf("orcus-xlsx not found (Debian package liborcus-bin): compared with nothing\n");

    std::printf("%-26s %8s %12s  %s\n", "loader", "seconds", "peak RSS MB", "outcome");
    bool within = false;
    for (const auto& l : loaders) {
        const fs::path errors = folder / "stderr.txt";
        const outcome o = run_child(l.command, errors);
        const std::string message = first_line(errors);
        const bool loaded = o.status == 0 || (l.silent_one_is_success && o.status == 1 && message.empty());
        const std::string said = loaded ? "loaded" : "failed: " + message;
        std::printf("%-26s %8.2f %12.1f  %s\n", l.label, o.seconds, static_cast<double>(o.peak_kb) / 1024.0,
                    o.ran ? said.c_str() : "could not run");
        if (l.command[1] == bare.string())
            within = o.ran && loaded && o.peak_kb < package_layer_limit_kb;
    }
    std::printf("package layer under 20 MB: %s\n", within ? "yes" : "no");
    if (argc <= 1)
        fs::remove_all(folder);
    return within ? 0 : 1;
}

/*
 * Replaces a file by writing a temporary file next to it and renaming that file over the target on
 * commit, so the target is either left as it was or replaced by the complete new file. The order
 * is open, any number of write calls, then commit. A write error is only recorded in m_failed and
 * is reported by commit. discard__, run on failure and from the destructor, closes the stream and
 * unlinks the temporary. m_temporary is cleared after a successful rename so that the new file is
 * not removed.
 */
#include "csv/replacing_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/include/runtime_message.h"

namespace xq::mta::csv {

namespace {

constexpr const char* open_failed = "Failed to open file.";
constexpr const char* write_failed = "Failed to write file.";

// Shared by every open in the process and atomic, so threads that open at the same time still get
// distinct suffixes after the process id.
std::atomic<unsigned> temporary_counter{0};

} // namespace

replacing_file::~replacing_file()
{
    discard__();
}

bool replacing_file::open(const std::filesystem::path& target)
{
    std::error_code error;
    m_target = target;
    // Saving through a link writes the file it points to.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(m_target, error))) {
        m_target = std::filesystem::canonical(target, error);
        if (error)
            return refuse(open_failed);
    }
    const std::filesystem::file_status status = std::filesystem::status(m_target, error);
    const bool exists = status.type() != std::filesystem::file_type::not_found;
    if (exists && status.type() != std::filesystem::file_type::regular)
        return refuse(open_failed);
    // A fresh name each try: O_EXCL never reuses a file someone else made.
    int descriptor = -1;
    // Gives up after 100 names, or at once on any error other than an existing file.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        m_temporary = m_target;
        m_temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(temporary_counter++);
        descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        m_temporary.clear();
        return refuse(open_failed);
    }
    // The replacement keeps the permissions of the file it replaces.
    struct stat target_stat {};
    // Only the 07777 permission bits are copied; a new target keeps mode 0666 limited by the
    // umask.
    if (exists && ::stat(m_target.c_str(), &target_stat) == 0)
        ::fchmod(descriptor, target_stat.st_mode & 07777);
    m_file = ::fdopen(descriptor, "wb");
    if (!m_file) {
        ::close(descriptor);
        discard__();
        return refuse(open_failed);
    }
    return true;
}

void replacing_file::write(std::string_view data)
{
    // Once a write has failed, later writes are skipped.
    if (!m_failed && !data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size())
        m_failed = true;
}

bool replacing_file::commit()
{
    if (std::fflush(m_file) != 0)
        m_failed = true;
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    // The rename runs only when every write, the flush and the close succeeded; otherwise the
    // temporary is removed and the target is left untouched.
    if (m_failed || closed != 0 || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        discard__();
        return refuse(write_failed);
    }
    m_temporary.clear();
    return true;
}

void replacing_file::discard__()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace xq::mta::csv

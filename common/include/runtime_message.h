#pragma once

#include <mutex>
#include <string>

namespace xq {

// The process-wide last message: the text of the latest refusal or failure of any thread.
class runtime_message {
public:
    static runtime_message& get();

    void add_msg(const char* text);
    // Takes the caller's buffer over; the caller's string is left empty.
    void add_msg(std::string& text);
    void add_msg(std::string&& text) { add_msg(text); }

    // A copy taken under the mutex, so a reader never sees a text another thread is replacing.
    std::string last_message() const;

private:
    runtime_message() = default;

    mutable std::mutex m_mutex;
    std::string m_last_message;
};

// Puts the reason of a refusal on the channel and answers false, so that a check reads
// `return refuse("...");`.
bool refuse(const char* message);
bool refuse(std::string message);

// The last message as a C string owned by the calling thread; valid until its next call.
const char* run_msg();

} // namespace xq

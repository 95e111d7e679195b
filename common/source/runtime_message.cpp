#include "common/include/runtime_message.h"

#include <cstdio>
#include <string_view>

#include <utf8.h>

namespace xq {

namespace {

// Messages quote what callers and files give (names, paths): a byte that is not part of valid
// UTF-8 is shown as \xHH, so that every message is valid UTF-8 and tells which byte it was.
bool is_utf8(std::string_view text)
{
    return utf8::find_invalid(text.begin(), text.end()) == text.end();
}

std::string escaped_utf8(std::string_view text)
{
    std::string escaped;
    auto good = text.begin();
    for (auto bad = utf8::find_invalid(good, text.end()); bad != text.end(); bad = utf8::find_invalid(good, text.end())) {
        escaped.append(good, bad);
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(*bad));
        escaped += hex;
        good = bad + 1;
    }
    escaped.append(good, text.end());
    return escaped;
}

} // namespace

runtime_message& runtime_message::get()
{
    static runtime_message instance;
    return instance;
}

void runtime_message::add_msg(const char* text)
{
    if (!is_utf8(text)) {
        add_msg(escaped_utf8(text));
        return;
    }
    std::lock_guard lock(m_mutex);
    m_last_message.assign(text);
}

void runtime_message::add_msg(std::string& text)
{
    if (!is_utf8(text))
        text = escaped_utf8(text);
    std::lock_guard lock(m_mutex);
    m_last_message = std::move(text);
    text.clear();
}

std::string runtime_message::last_message() const
{
    std::lock_guard lock(m_mutex);
    return m_last_message;
}

bool refuse(const char* message)
{
    runtime_message::get().add_msg(message);
    return false;
}

bool refuse(std::string message)
{
    runtime_message::get().add_msg(message);
    return false;
}

const char* run_msg()
{
    thread_local std::string copy;
    copy = runtime_message::get().last_message();
    return copy.c_str();
}

} // namespace xq

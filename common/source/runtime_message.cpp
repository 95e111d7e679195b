#include "common/include/runtime_message.h"

namespace xq {

runtime_message& runtime_message::get()
{
    static runtime_message instance;
    return instance;
}

void runtime_message::add_msg(const char* text)
{
    std::lock_guard lock(m_mutex);
    m_last_message.assign(text);
}

void runtime_message::add_msg(std::string& text)
{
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

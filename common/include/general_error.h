/*
 * Defines the library's exceptions. general_error keeps a message and a location text, and a macro
 * stamps out derived classes that forward both. By default the location is the place where the
 * exception is constructed.
 */
#pragma once

#include <exception>
#include <source_location>
#include <string>

namespace xq {

// Root of the library's exception family: a message plus "file:line" of the throw.
class general_error : public std::exception {
public:
    // The default argument is evaluated at the caller, so a plain throw records the throwing line.
    general_error(std::string message, const std::source_location& where = std::source_location::current());
    general_error(std::string message, const char* file_name, long line);
    ~general_error() override;

    // The pointer points into the held string, so it stays valid while the exception lives.
    const char* what() const noexcept override { return m_message.c_str(); }
    const std::string& location() const noexcept { return m_location; }

private:
    std::string m_message;
    std::string m_location;
};

// Each generated class only declares its destructor, so every listed name needs a definition in a
// source file.
#define XQ_DECLARE_ERROR(name)                                                                       \
    class name : public general_error {                                                              \
    public:                                                                                          \
        explicit name(std::string message, const std::source_location& where = std::source_location::current()) \
            : general_error(std::move(message), where) {}                                            \
        ~name() override;                                                                            \
    };

XQ_DECLARE_ERROR(xqsheet_error)
XQ_DECLARE_ERROR(opendoc_error)
XQ_DECLARE_ERROR(loading_error)
XQ_DECLARE_ERROR(part_container_error)
XQ_DECLARE_ERROR(mta_error)
XQ_DECLARE_ERROR(archive_error)
XQ_DECLARE_ERROR(assigning_error)
XQ_DECLARE_ERROR(formula_exception)

namespace numfmt {
XQ_DECLARE_ERROR(numfmt_error)
}

} // namespace xq
#undef XQ_DECLARE_ERROR

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/include/general_error.h"
#include "common/zip_test_support.h"
#include "xqsheet/document/xml_document.h"

namespace document_test {

// A document as the document manager hands it over: format 1 before anything is built.
struct managed_document : xq::xml_document_t {
    managed_document() { set_file_format(xq::file_format_enum::grid_entity); }
};

// The message of the error of type E the call raises; fails the test for any other outcome.
template <class E, class F>
std::string error_of(F&& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "other exception: " << e.what();
        return "";
    }
    ADD_FAILURE() << "no exception";
    return "";
}

} // namespace document_test

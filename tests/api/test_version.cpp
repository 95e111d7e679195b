/*
 * Checks that both version functions return the same release text.
 */
#include <gtest/gtest.h>

#include "xqcells/xqcells_version.h"

namespace {

TEST(Version, BothNamesGiveTheReleaseText)
{
    EXPECT_STREQ(lib_version(), "0.2.0");
    EXPECT_STREQ(get_version(), "0.2.0");
}

} // namespace

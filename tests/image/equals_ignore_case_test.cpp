/*
 * Checks equalsIgnoreCase on a table of string pairs, each compared in both orders so that the
 * shorter string stands on either side.
 */
#include "image/equals_ignore_case.h"

#include <gtest/gtest.h>

namespace {

TEST(EqualsIgnoreCase, SameLengthAndSameLettersInAnyCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // 0xC9 and 0xE9 differ only in bit 0x20, exactly as 'I' and 'i' do, so folding by that bit
    // alone would wrongly match them.
    const Case cases[] = {
        {"png", "PNG", true},        {"PnG", "pNg", true}, {"TGA", "TGA", true}, {"", "", true},
        {"pngx", "PNG", false},      {"PN", "PNG", false}, {"", "PNG", false},   {"jpg", "PNG", false},
        {"p\xC9g", "P\xE9G", false},  // bytes above 127 are not letters here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equalsIgnoreCase(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
        EXPECT_EQ(equalsIgnoreCase(c.b, c.a), c.equal) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

}  // namespace

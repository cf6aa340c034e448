/*
 * Feeds UTF-16 to the converter unit by unit and compares the UTF-8 it returns, above all for
 * surrogates that lack their other half.
 */
#include "version_resource/utf16.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace quorvane {
namespace {

std::string FromUtf16(std::initializer_list<std::uint16_t> units) {
    Utf8FromUtf16 text;
    for (const std::uint16_t unit : units) text.append(unit);
    return text.take();
}

TEST(Utf8FromUtf16, KeepsAUnitWithoutItsPartner) {
    // 0xD842 and 0xDFB7 join to U+20BB7, four bytes in UTF-8; a half left alone becomes three
    // bytes of its own, 0xD800 giving ED A0 80.
    const struct {
        const char* what;
        std::initializer_list<std::uint16_t> units;
        std::string utf8;
    } cases[] = {
        {"ASCII", {'1', '.', '0'}, "1.0"},
        {"kanji and half-width katakana", {0x8A2D, 0x5B9A, 0xFF83}, "設定ﾃ"},
        {"a pair", {'x', 0xD842, 0xDFB7}, "x𠮷"},
        {"a high unit alone",
         {'1', 0xD800, '2'},
         "1\xED\xA0\x80"
         "2"},
        {"a low unit alone",
         {'1', 0xDC00, '2'},
         "1\xED\xB0\x80"
         "2"},
        {"a high unit at the end", {'1', 0xDBFF}, "1\xED\xAF\xBF"},
        {"two high units, then a low one", {0xD800, 0xD842, 0xDFB7}, "\xED\xA0\x80𠮷"},
        {"a low unit before a high one", {0xDC00, 0xD800}, "\xED\xB0\x80\xED\xA0\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(FromUtf16(c.units), c.utf8) << c.what;
    // With one replacement character for both, these two would be equal.
    EXPECT_NE(FromUtf16({0xD800}), FromUtf16({0xDC00}));
}

}  // namespace
}  // namespace quorvane

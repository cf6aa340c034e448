#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/utf16.h"

namespace quorvane {
namespace {

std::string FromUtf16(std::initializer_list<std::uint16_t> units) {
    Utf8FromUtf16 text;
    for (const std::uint16_t unit : units) text.append(unit);
    return text.take();
}

TEST(Utf8FromUtf16, KeepsAUnitWithoutItsPartner) {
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
    EXPECT_NE(FromUtf16({0xD800}), FromUtf16({0xDC00}));
}

TEST(IsUtf8, TakesAnEncodedSurrogateOnlyWhereAllowed) {
    const struct {
        const char* what;
        std::string bytes;
        bool strict;
        bool allowingSurrogates;
    } cases[] = {
        {"empty", "", true, true},
        {"ASCII and kanji", "a.txt 設定 𠮷", true, true},
        {"an encoded surrogate", "6.0\xED\xA0\x80", false, true},
        {"the last surrogate", "\xED\xBF\xBF", false, true},
        {"the code point before the surrogates", "\xED\x9F\xBF", true, true},
        {"a lone continuation byte", "\x80", false, false},
        {"a lead byte cut short", "\xE8\xA8", false, false},
        {"an overlong slash", "\xC0\xAF", false, false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, false},
        {"ISO 8859-1", "caf\xE9", false, false},
        {"code page 932",
         "\x83"
         "e\x83X\x83g",
         false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.bytes), c.strict) << c.what;
        EXPECT_EQ(IsUtf8(c.bytes, LoneSurrogates::Allowed), c.allowingSurrogates) << c.what;
    }
}

TEST(WithLoneSurrogatesReplaced, ShowsEachAsTheReplacementCharacter) {
    EXPECT_EQ(WithLoneSurrogatesReplaced("6.0\xED\xA0\x80"), "6.0\uFFFD");
    EXPECT_EQ(WithLoneSurrogatesReplaced("\xED\xB0\x80\xED\xA0\x80x"), "\uFFFD\uFFFDx");
    // Every other byte stays: text, a character that begins with ED, bytes that are not UTF-8.
    for (const std::string kept : {"", "1.0", "設定 \xED\x9F\xBF", "caf\xE9", "\xED\xA0", "\xED"})
        EXPECT_EQ(WithLoneSurrogatesReplaced(kept), kept);
}

}  // namespace
}  // namespace quorvane

/*
 * Checks the conversion between code page 932 and UTF-8 both ways, with tables of short cases and
 * with texts of many megabytes. Decoding is all or nothing: one bad sequence and no text comes
 * back, even if the start was good. Encoding instead writes ? for what it can't hold and reports
 * that through a flag.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorvane {
namespace {

TEST(Utf8FromCodePage932, ConvertsTheTextOfJapaneseWindows) {
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::string> utf8;
    } cases[] = {
        {"empty", "", ""},
        {"ASCII, with the backslash and the tilde", "a\\b~c\r\n", "a\\b~c\r\n"},
        {"half-width katakana", "\xC3\xBD\xC4.TXT", "ﾃｽﾄ.TXT"},
        {"kanji", "\x90\xDD\x92\xE8.ini", "設定.ini"},
        {"a pair ending in 0x5C", "\x95\x5C\x8E\xA6", "表示"},
        {"NEC and IBM additions", "\x87\x40\xFA\x40\xED\x40", "①ⅰ纊"},
        {"the user-defined area", "\xF0\x40", "\uE000"},
        {"second bytes 0x80 and 0xA0", "\x83\x80\x82\xA0", "ムあ"},
        {"0x80 alone", "a\x80", std::nullopt},
        {"0xA0 alone", "\xA0", std::nullopt},
        {"0xFD alone", "\xFD", std::nullopt},
        {"0xFF alone", "\xFF", std::nullopt},
        {"a lead byte at the end", "a\x83", std::nullopt},
        {"a lead byte before a line end", "\x83\r\n", std::nullopt},
        {"a pair the code page leaves out", "\x85\x40", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8FromCodePage932(c.bytes), c.utf8) << c.what;
}

TEST(Utf8FromCodePage932, ConvertsALongTextWhole) {
    // Longer than any piece a conversion may take at a time.
    std::string text;
    std::string expected;
    // A line is 10 bytes here and 18 in UTF-8, so the loop stops at exactly 40 MiB.
    while (text.size() < (std::size_t{40} << 20)) {
        text += "\xC3\xBD\xC4 \x90\xDD\x92\xE8\r\n";
        expected += "ﾃｽﾄ 設定\r\n";
    }
    // Two literals, since the hex escape would otherwise take the e as a further digit.
    text +=
        "\x83"
        "e";
    expected += "テ";
    EXPECT_EQ(Utf8FromCodePage932(text), expected);
}

TEST(CodePage932FromUtf8, WritesTheCodePageAndMarksWhatItDoesNotHold) {
    const struct {
        const char* what;
        std::string text;
        // Not a mirror of the first table: 纊 is read from ED 40 but written as FA 5C.
        std::string bytes;
        // A character that is lost gives one ?, but broken UTF-8 gives one per byte: E8 A8 becomes
        // two.
        bool replaced;
    } cases[] = {
        {"empty", "", "", false},
        {"ASCII", "a\\b~c\r\n", "a\\b~c\r\n", false},
        {"half-width katakana", "ﾃｽﾄ.TXT", "\xC3\xBD\xC4.TXT", false},
        {"kanji", "設定.ini", "\x90\xDD\x92\xE8.ini", false},
        {"the summary", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数",
         "\x8D\xB7\x88\xD9\xCC\xA7\xB2\xD9\x90\x94 / \x93\xAF\x96\xBC\xCC\xA7\xB2\xD9\x90\x94",
         false},
        {"NEC and IBM additions", "①ⅰ纊", "\x87\x40\xFA\x40\xFA\x5C", false},
        {"a character the code page lacks", "x😀.txt", "x?.txt", true},
        {"a letter it lacks, not one that looks alike", "café", "caf?", true},
        {"a byte of no UTF-8 character",
         "a\xFF\xFE"
         "b",
         "a??b", true},
        {"a character cut short", "a\xE8\xA8", "a??", true},
    };
    for (const auto& c : cases) {
        bool replaced = false;
        EXPECT_EQ(CodePage932FromUtf8(c.text, replaced), c.bytes) << c.what;
        EXPECT_EQ(replaced, c.replaced) << c.what;
    }
}

TEST(CodePage932FromUtf8, ConvertsALongTextWhole) {
    // Longer than any piece a conversion may take at a time.
    std::string text;
    std::string expected;
    // A line is 25 bytes, so pieces of a round size end inside characters: 65536 bytes would stop
    // after the first byte of 設.
    while (text.size() < (std::size_t{17} << 20)) {
        text += "ﾃｽﾄ 設定 表示\r\n";
        expected += "\xC3\xBD\xC4 \x90\xDD\x92\xE8 \x95\x5C\x8E\xA6\r\n";
    }
    bool replaced = false;
    EXPECT_EQ(CodePage932FromUtf8(text, replaced), expected);
    EXPECT_FALSE(replaced);
}

}  // namespace
}  // namespace quorvane

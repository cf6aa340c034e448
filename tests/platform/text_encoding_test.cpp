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
    while (text.size() < (std::size_t{40} << 20)) {
        text += "\xC3\xBD\xC4 \x90\xDD\x92\xE8\r\n";
        expected += "ﾃｽﾄ 設定\r\n";
    }
    text +=
        "\x83"
        "e";
    expected += "テ";
    EXPECT_EQ(Utf8FromCodePage932(text), expected);
}

}  // namespace
}  // namespace quorvane

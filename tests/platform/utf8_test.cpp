/*
 * Checks how encoded surrogates, which strict UTF-8 forbids, are treated: the check lets them pass
 * only on request, and the replacement turns them into U+FFFD while other bytes stay, valid or
 * not.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(IsUtf8, TakesAnEncodedSurrogateOnlyWhereAllowed) {
    const struct {
        const char* what;
        std::string bytes;
        bool strict;
        // Differs from strict just for ED A0 80 (U+D800) and ED BF BF (U+DFFF), the two ends of
        // the surrogate range; ED 9F BF is U+D7FF and passes both ways.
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
    // U+DC00 before U+D800 is the wrong order for a pair, and two replacements come out.
    EXPECT_EQ(WithLoneSurrogatesReplaced("\xED\xB0\x80\xED\xA0\x80x"), "\uFFFD\uFFFDx");
    // Every other byte stays: text, a character that begins with ED, bytes that are not UTF-8.
    for (const std::string kept : {"", "1.0", "設定 \xED\x9F\xBF", "caf\xE9", "\xED\xA0", "\xED"})
        EXPECT_EQ(WithLoneSurrogatesReplaced(kept), kept);
}

}  // namespace
}  // namespace quorvane

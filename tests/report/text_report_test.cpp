/*
 * Checks how names and findings become report lines: control characters turn into blanks, an empty
 * name is written as two quotation marks, and an empty line closes a section. The last test calls
 * a TextReportSink by hand, differences first, then unmatched files, then the summary, and
 * compares the complete list of lines.
 */
#include "report/text_report.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

TEST(WithoutControlCharacters, MakesEachControlCharacterABlankAndKeepsEveryOtherByte) {
    // One blank stands for one control character, not for one byte: C2 80 shrinks to a single
    // blank. In E3 81 9B the last byte completes a character and stays; in E3 9B the character
    // lacks its third byte, so 9B counts as a control character by itself and E3 is kept. NUL
    // needs the constructor with a length, as a plain literal would end there.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"C0 and DEL", "a\tb\r\nc\x1b[2J\x7f", "a b  c [2J "},
        {"NUL", std::string("a\0b", 3), "a b"},
        {"C1 as UTF-8: U+0080, U+0085, U+009B, U+009F", "\xc2\x80.\xc2\x85.\xc2\x9b[2J.\xc2\x9f",
         " . . [2J. "},
        {"0x9B that is no UTF-8, a terminal's escape", "\x9b[31mred", " [31mred"},
        {"a character cut short before 0x9B", "\xe3\x81\x9b\xe3\x9b", "\xe3\x81\x9b\xe3 "},
        {"Shift-JIS bytes: 0x80 to 0x9F become blanks, the others stay", "\x95\x5c\x8e\xa6",
         " \x5c \xa6"},
        {"no-break space U+00A0 is no control character", "\xc2\xa0", "\xc2\xa0"},
        {"continuation bytes 0x80 to 0x9F inside characters", "ﾌｧｲﾙ せ 漢字 é 😀",
         "ﾌｧｲﾙ せ 漢字 é 😀"},
        {"an overlong form of ESC", "\xc0\x9b", "\xc0 "},
        {"plain text", "setup.exe", "setup.exe"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutControlCharacters(c.text), c.shown) << c.what;
}

TEST(ShownName, AnEmptyNameIsShownAsTwoQuotationMarksAndOtherNamesAsMended) {
    EXPECT_EQ(ShownName(""), "\"\"");
    // A single blank is a name, not an empty one, so it gets no quotation marks.
    EXPECT_EQ(ShownName(" "), " ");
    EXPECT_EQ(ShownName("a\x1b[b"), "a [b");
    EXPECT_EQ(ShownName("\"quoted\""), "\"quoted\"");
}

TEST(TextReportSink, AnEmptyNameIsALineOfItsOwnThatNoSectionEndLooksLike) {
    Lines lines;
    TextReportSink sink(lines);
    FileDifference difference;
    // Only the size is marked as differing, so the section holds just the pair of size lines under
    // the name.
    difference.differing = kSizeFact;
    difference.a.size = "1";
    difference.b.size = "2";
    sink.difference(difference);
    sink.unmatched(Side::A, "");
    sink.unmatched(Side::A, "x.txt");
    ComparisonSummary summary{kDataFileSummaryHeading, 1, 1};
    summary.fromDataFile = true;
    summary.unmatchedReported = true;
    // Agrees with the two names sent above; the last line then reads 2 / 0.
    summary.onlyInA = 2;
    sink.summary(summary);
    EXPECT_EQ(lines, (Lines{"\"\"", "size a: 1", "     b: 2", "", "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ", "\"\"",
                            "x.txt", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1",
                            "ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ", "2 / 0"}));
}

}  // namespace
}  // namespace quorvane

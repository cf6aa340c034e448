/*
 * Checks how version strings are read out of PE fixture files, with and without the fall-back to
 * lists of languages and code pages. The table of cases runs whole files through VersionStringsOf
 * and compares one field under both lookups. The later tests load a VersionBlock and query single
 * keys from it, where the translation passed in decides which table is asked first. The last test
 * walks the fall-back lists pair by pair and requires QueryVersionValue to give the same answers.
 */
#include "version_resource/version_strings.h"

#include <gtest/gtest.h>

#include "test_support.h"
#include "version_resource/byte_source.h"

namespace quorvane {
namespace {

using test::Fixture;

constexpr std::uint16_t kJapanese = 0x0411;

VersionStrings Read(const std::string& fixture, VersionLookup lookup) {
    const auto bytes = test::ReadBytes(Fixture("pe/" + fixture));
    return VersionStringsOf(ByteSpanSource(bytes), lookup, kJapanese);
}

// Gives nullopt when LoadVersionBlock does. The file's bytes are freed on return, so the tests
// query the block after its source is gone.
std::optional<VersionBlock> BlockOf(const std::string& fixture) {
    const auto bytes = test::ReadBytes(Fixture("pe/" + fixture));
    return LoadVersionBlock(ByteSpanSource(bytes), kJapanese);
}

struct ReaderCase {
    const char* what;
    const char* fixture;
    // Points at the member to compare, so that one test body serves cases about different fields.
    std::string VersionStrings::*field;
    const char* withFallback;
    // Expected when only the file's first translation may answer. An empty string stands both for
    // a value not found and for one that trims away to nothing.
    const char* firstOnly;
};

// GoogleTest finds this through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.what; }

class VersionReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(VersionReaders, FindWhatTheirLookupReaches) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(Read(c.fixture, VersionLookup::WithFallback).*c.field, c.withFallback);
    EXPECT_EQ(Read(c.fixture, VersionLookup::FirstTranslationOnly).*c.field, c.firstOnly);
}

// 300 bytes, past the 255 that its case names. The cases keep only c_str() pointers, so the string
// has to live at namespace scope.
const std::string kLongProduct = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "0123456789";
    return s;
}();
// 3,000 bytes in a single value, past both the 2,247 and the 1,024 bytes that the long.dll cases
// name.
const std::string kLongComments = [] {
    std::string s;
    for (int i = 0; i < 300; ++i) s += "0123456789";
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Fixtures, VersionReaders,
    ::testing::Values(
        ReaderCase{"first translation at once", "first.dll", &VersionStrings::Comments,
                   "found at once", "found at once"},
        ReaderCase{"first translation, company", "first.dll", &VersionStrings::CompanyName,
                   "Quorvane Test Co.", "Quorvane Test Co."},
        ReaderCase{"PE32+", "first64.dll", &VersionStrings::FileVersion, "1.2.3.4", "1.2.3.4"},
        ReaderCase{"fall-back finds 041103a4", "fallback.dll", &VersionStrings::FileVersion,
                   "2.0.1", ""},
        ReaderCase{"fall-back finds 041103a4, company", "fallback.dll",
                   &VersionStrings::CompanyName, "Fallback Co.", ""},
        ReaderCase{"upper-case table name", "uppercase.dll", &VersionStrings::ProductVersion, "3.0",
                   "3.0"},
        ReaderCase{"code page 1200 before 1252", "order.dll", &VersionStrings::Comments,
                   "from 041104b0", ""},
        ReaderCase{"German before Japanese within 1200", "order.dll",
                   &VersionStrings::ProductVersion, "from 040704b0", ""},
        ReaderCase{"code page 0 before 932", "order.dll", &VersionStrings::LegalCopyright,
                   "from 04090000", ""},
        ReaderCase{"reachable by no list", "order.dll", &VersionStrings::FileVersion, "", ""},
        ReaderCase{"no translation table", "notranslation.dll", &VersionStrings::ProductVersion, "",
                   ""},
        ReaderCase{"trimmed", "trim.dll", &VersionStrings::ProductVersion, "6.0", "6.0"},
        ReaderCase{"trimmed, inner blanks kept", "trim.dll", &VersionStrings::FileVersion,
                   "6.0  beta", "6.0  beta"},
        ReaderCase{"blanks only become empty", "trim.dll", &VersionStrings::CompanyName, "", ""},
        ReaderCase{"inner control characters kept", "trim.dll", &VersionStrings::Comments,
                   "inner  blanks\tkept", "inner  blanks\tkept"},
        ReaderCase{"Japanese in UTF-8", "japanese.dll", &VersionStrings::CompanyName,
                   "株式会社クオルベイン", "株式会社クオルベイン"},
        ReaderCase{"half-width katakana", "japanese.dll", &VersionStrings::FileDescription,
                   "ﾃﾞｨﾚｸﾄﾘ比較ﾂｰﾙ", "ﾃﾞｨﾚｸﾄﾘ比較ﾂｰﾙ"},
        ReaderCase{"beyond the basic plane", "japanese.dll", &VersionStrings::LegalCopyright,
                   "© 2002 𠮷野", "© 2002 𠮷野"},
        ReaderCase{"a high unit without its partner, kept", "unpaired_d800.dll",
                   &VersionStrings::ProductVersion, "6.0\xED\xA0\x80", "6.0\xED\xA0\x80"},
        ReaderCase{"a low unit without its partner, kept", "unpaired_dc00.dll",
                   &VersionStrings::ProductVersion, "6.0\xED\xB0\x80", "6.0\xED\xB0\x80"},
        ReaderCase{"over 255 bytes, whole", "long.dll", &VersionStrings::ProductVersion,
                   kLongProduct.c_str(), kLongProduct.c_str()},
        ReaderCase{"over 2,247 bytes, whole", "long.dll", &VersionStrings::Comments,
                   kLongComments.c_str(), kLongComments.c_str()},
        ReaderCase{"after a block over 1,024 bytes", "long.dll", &VersionStrings::FileVersion,
                   "9.0", "9.0"},
        ReaderCase{"no version resource", "noversion.dll", &VersionStrings::ProductVersion, "",
                   ""}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, while the
        // descriptions hold blanks and commas.
        return test::ParamName(info.param.what);
    });

TEST(QueryVersionValue, TriesTheGivenTranslationFirstThenTheLists) {
    const auto block = BlockOf("order.dll");
    ASSERT_TRUE(block);
    // The low word is the language and the high word the code page, the reverse of a table's name:
    // 0x04B00C04 stands for table 0c0404b0.
    EXPECT_EQ(block->translation, 0x04B00C04u);
    // Filled beforehand, so that a query which did not overwrite it would show.
    std::string value = "left over";
    // Asked under 040904e4 itself, that table answers before any list is tried.
    EXPECT_TRUE(QueryVersionValue(value, *block, "Comments", 0x04E40409u));
    EXPECT_EQ(value, "from 040904e4");
    // The lower-case key shows that keys match regardless of case. The block's own translation
    // yields no such value, so the lists answer, with 041104b0.
    EXPECT_TRUE(QueryVersionValue(value, *block, "comments", block->translation));
    EXPECT_EQ(value, "from 041104b0");
    // A miss also empties the value, which still held the answer before it.
    EXPECT_FALSE(QueryVersionValue(value, *block, "FileVersion", block->translation));
    EXPECT_EQ(value, "");
    // Asked under its own table, the unreachable value is found.
    EXPECT_TRUE(QueryVersionValue(value, *block, "FileVersion", 0x03B60C04u));
    EXPECT_EQ(value, "from 0c0403b6");
}

TEST(LoadVersionBlock, NeedsATranslationTable) {
    EXPECT_TRUE(BlockOf("first.dll"));
    // A resource without a translation table gives no block at all, just as a file without a
    // version resource does.
    EXPECT_FALSE(BlockOf("notranslation.dll"));
    EXPECT_FALSE(BlockOf("noversion.dll"));
}

TEST(Trim, RemovesBytesUpToBlankAtBothEnds) {
    // Control bytes such as 0x01 and 0x1F go along with the blanks, but the blank between x and y
    // stays.
    EXPECT_EQ(Trim(" \t\r\n\x01x y\x1f "), "x y");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    // Bytes such as 0xE3 and 0x80 are negative in a signed char; compared that way they would rank
    // below a blank and be cut off.
    EXPECT_EQ(Trim("\xe3\x80\x80x\xe3\x80\x80"),
              "\xe3\x80\x80x\xe3\x80\x80");  // U+3000 is no blank byte
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// The lists tried pair by pair, the first table of each name looked in.
std::optional<std::string> EveryPairInOrder(const VersionBlock& block, std::string_view key) {
    // With code pages in the outer loop, every language is tried under one code page before the
    // next. That is why 041104b0 answers for Comments in order.dll although 040904e4 has one too.
    for (std::uint16_t codePage : kFallbackCodePages) {
        for (std::uint16_t language : kFallbackLanguages) {
            // Language 0x0411 with code page 1200 (0x04B0) gives 0x04B00411.
            const auto* table =
                block.info.findTable(language | (static_cast<std::uint32_t>(codePage) << 16));
            if (!table) continue;
            // A table that lacks the key does not end the search; the next pair is tried.
            if (auto value = block.info.value(*table, key)) return value;
        }
    }
    return std::nullopt;
}

TEST(QueryVersionValue, TheFallBackFindsWhatTryingEveryPairInOrderFinds) {
    for (const char* fixture :
         {"first.dll", "fallback.dll", "uppercase.dll", "order.dll", "japanese.dll"}) {
        auto block = BlockOf(fixture);
        ASSERT_TRUE(block) << fixture;
        // A translation that names no table, so that only the lists can answer.
        const std::uint32_t nowhere = 0x12345678;
        for (const auto& [key, field] : kVersionKeys) {
            std::string value;
            const bool found = QueryVersionValue(value, *block, key, nowhere);
            const auto expected = EveryPairInOrder(*block, key);
            EXPECT_EQ(found, expected.has_value()) << fixture << " " << key;
            // On a miss the value must be empty as well, since value_or turns nullopt into an
            // empty string.
            EXPECT_EQ(value, expected.value_or("")) << fixture << " " << key;
        }
    }
}

}  // namespace
}  // namespace quorvane

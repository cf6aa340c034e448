/*
 * Tests reading version strings out of PE files held in memory, from the fixture's bytes through
 * ReadVersionResource or VersionStringsOf to the values compared. Some tests read a fixture as it
 * is; others copy it, find its structures with Locate and overwrite single fields before reading.
 * For damaged input the common rule is that the product version comes out as in the intact file or
 * not at all. The language tests rename the entries of one fixture and see whose block is picked.
 */
#include "version_resource/pe_version_resource.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

#include "pe_layout.h"
#include "test_support.h"
#include "version_resource/byte_source.h"
#include "version_resource/version_info_block.h"
#include "version_resource/version_strings.h"

namespace quorvane {
namespace {

using test::Fixture;
using test::ReadBytes;

// The user's language where it does not matter: the fixtures here hold one.
constexpr std::uint16_t kJapanese = 0x0411;

// Goes all the way from file bytes to strings. Where nothing is found the tests expect the result
// to equal a default VersionStrings, so no separate error is looked for.
VersionStrings StringsOf(const std::vector<std::uint8_t>& bytes) {
    return VersionStringsOf(ByteSpanSource(bytes), VersionLookup::WithFallback, kJapanese);
}

// Stops one step earlier, at the raw block, so a test can tell a missing resource from one whose
// strings are empty.
std::optional<std::vector<std::uint8_t>> ResourceOf(const std::vector<std::uint8_t>& bytes) {
    return ReadVersionResource(ByteSpanSource(bytes), kJapanese);
}

// A source that says it holds more than it gives, as a file that shrank
// after it was measured.
class ShortSource final : public ByteSource {
  public:
    ShortSource(std::span<const std::uint8_t> bytes, std::uint64_t claimed)
        : bytes_(bytes), claimed_(claimed) {}
    // Only the size is the claimed one; reads go to the real bytes. With no bytes and a claim of
    // 4096, a read at offset 0 lies within the claim but beyond the data.
    std::uint64_t size() const override { return claimed_; }
    bool readAt(std::uint64_t offset, std::size_t length, std::uint8_t* out) const override {
        return bytes_.readAt(offset, length, out);
    }

  private:
    ByteSpanSource bytes_;
    std::uint64_t claimed_;
};

using test::Put16;
using test::Put32;
using test::U16;
using test::U32;
using Layout = test::PeLayout;

Layout Locate(const std::vector<std::uint8_t>& b) { return test::LayoutOf(b); }

TEST(PeVersionResource, ReadsThirtyTwoAndSixtyFourBitFilesAlike) {
    // Both files must give the same four values, although a 64-bit optional header keeps its data
    // directories 16 bytes further on than a 32-bit one.
    for (const char* name : {"first.dll", "first64.dll"}) {
        SCOPED_TRACE(name);
        const VersionStrings v = StringsOf(ReadBytes(Fixture(std::string("pe/") + name)));
        EXPECT_EQ(v.ProductVersion, "1.2");
        EXPECT_EQ(v.FileVersion, "1.2.3.4");
        EXPECT_EQ(v.OriginalFilename, "FIRST.DLL");
        EXPECT_EQ(v.Comments, "found at once");
    }
}

TEST(PeVersionResource, FollowsWhatTheLoaderMapsInUnusualLayouts) {
    // Made by make_layouts.py beside the fixtures.
    for (const char* name : {"pe/overlap.dll", "pe/header_resource.dll", "pe/many_sections.dll",
                             "pe/many_tables.dll"}) {
        // One set of expected strings serves all the files, so a layout that is followed wrongly
        // shows as a difference, with the file's name in the message.
        const VersionStrings v = StringsOf(ReadBytes(Fixture(name)));
        EXPECT_EQ(v.ProductVersion, "3.1") << name;
        EXPECT_EQ(v.FileVersion, "3.1.4.1") << name;
        EXPECT_EQ(v.OriginalFilename, "LAYOUT.DLL") << name;
        EXPECT_EQ(v.CompanyName, "Layout Co.") << name;
    }
}

TEST(PeVersionResource, GivesNothingForFilesThatAreNoPeWithVersion) {
    // The inputs get further step by step: no bytes at all, the first two letters of a DOS header,
    // text without that signature, and a fixture expected to hold no version resource.
    EXPECT_FALSE(ResourceOf({}));
    EXPECT_FALSE(ResourceOf({'M', 'Z'}));
    const std::string text =
        "just some text, long enough to hold a DOS header and more of it......";
    EXPECT_FALSE(ResourceOf({text.begin(), text.end()}));
    EXPECT_FALSE(ResourceOf(ReadBytes(Fixture("pe/noversion.dll"))));
    // The claimed size would leave room for the headers, so comparing offsets with size() cannot
    // stop the reader here; the failing read has to.
    EXPECT_FALSE(ReadVersionResource(ShortSource({}, 4096), kJapanese));
}

TEST(PeVersionResource, TakesTheVersionResourceOfIdOneAsTheLoaderDoes) {
    // Built from their .rc sources: the loader looks for ID 1 alone, so a
    // version resource of ID 2, or one named "VS_VERSION_INFO" (a script
    // without winver.h), is none that Windows shows.
    const struct {
        const char* file;
        const char* productVersion;  // nullptr: no version resource
    } cases[] = {
        {"pe/version_id2.dll", nullptr},
        {"pe/version_named.dll", nullptr},
        {"pe/version_beside_others.dll", "9.0"},
    };
    for (const auto& c : cases) {
        const auto bytes = ReadBytes(Fixture(c.file));
        // The null pointer chooses the check. A missing resource is tested at both levels, as no
        // raw block and as strings that are all empty.
        if (!c.productVersion) {
            EXPECT_FALSE(ResourceOf(bytes)) << c.file;
            EXPECT_EQ(StringsOf(bytes), VersionStrings{}) << c.file;
        } else {
            EXPECT_EQ(StringsOf(bytes).ProductVersion, c.productVersion) << c.file;
        }
    }
}

// One way to damage the fixture. The layout given to apply was taken from the intact file, so its
// offsets hold however the bytes are changed.
struct Corruption {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&, const Layout&)> apply;
    // True where the damaged field is only a size that is too large, so that the data can still be
    // found and must still be read.
    bool valuesSurvive;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in failures;
// otherwise it would dump the struct's bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.what; }

class PeCorruption : public ::testing::TestWithParam<Corruption> {};

TEST_P(PeCorruption, NeverReadsOutsideTheFile) {
    auto bytes = ReadBytes(Fixture("pe/first.dll"));
    // Located before the damage is done, since several cases break the very fields that lead to
    // these offsets.
    const Layout layout = Locate(bytes);
    GetParam().apply(bytes, layout);
    const VersionStrings v = StringsOf(bytes);
    if (GetParam().valuesSurvive) {
        EXPECT_EQ(v.ProductVersion, "1.2");
    } else {
        // Losing the values means losing them all: a result with some fields filled in would fail
        // here.
        EXPECT_EQ(v, VersionStrings{});
    }
}

using B = std::vector<std::uint8_t>;
// The cases follow the way a reader takes: PE header, optional header, sections, the three levels
// of the resource tree, the data entry and last the version block itself.
INSTANTIATE_TEST_SUITE_P(EveryFieldOnTheWay, PeCorruption,
                         ::testing::
                             Values(
                                 Corruption{"PE header offset past the end",
                                            [](B& b, const Layout&) { Put32(b, 0x3C, 0xFFFFFFF0); },
                                            false},
                                 Corruption{"PE header offset at the last bytes",
                                            [](B& b, const Layout&) {
                                                // The offset itself lies within the file, but only
                                                // two of the signature's four bytes do, so checking
                                                // the start alone is not enough.
                                                Put32(b, 0x3C,
                                                      static_cast<std::uint32_t>(b.size() - 2));
                                            },
                                            false},
                                 Corruption{"PE signature broken",
                                            [](B& b, const Layout& l) { b[l.peAt + 1] = 'X'; },
                                            false},
                                 Corruption{
                                     "unknown optional header magic",
                                     [](B& b, const Layout& l) { Put16(b, l.optionalAt, 0x999); },
                                     false},
                                 Corruption{
                                     "optional header size past the end",
                                     [](B& b, const Layout& l) { Put16(b, l.peAt + 20, 0xFFFF); },
                                     false},
                                 Corruption{"optional header size zero",
                                            [](B& b, const Layout& l) { Put16(b, l.peAt + 20, 0); },
                                            false},
                                 Corruption{"no sections",
                                            [](B& b, const Layout& l) { Put16(b, l.peAt + 6, 0); },
                                            false},
                                 Corruption{
                                     "65535 sections",
                                     [](B& b, const Layout& l) { Put16(b, l.peAt + 6, 0xFFFF); },
                                     false},
                                 Corruption{
                                     "no data directories",
                                     [](B& b, const Layout& l) { Put32(b, l.optionalAt + 92, 0); },
                                     false},
                                 Corruption{"resource address in no section",
                                            [](B& b, const Layout& l) {
                                                // In a 32-bit optional header the directories start
                                                // at 96 and take 8 bytes each; the resource
                                                // directory is number 2, so its address is at 96 + 2
                                                // * 8 = 112.
                                                Put32(b, l.optionalAt + 112, 0xFFFFFFF0);
                                            },
                                            false},
                                 Corruption{"resource section data past the end",
                                            [](B& b, const Layout& l) {
                                                // This field says where the section's data starts in
                                                // the file, so everything in the section is out of
                                                // reach.
                                                Put32(b, l.resourceSectionHeader + 20, 0xFFFFFF00);
                                            },
                                            false},
                                 Corruption{"resource section claiming 4 GB",
                                            [](B& b, const Layout& l) {
                                                // Only the section's size in the file is wrong. Its
                                                // start is untouched and the resource still lies in
                                                // the file, so the values are expected.
                                                Put32(b, l.resourceSectionHeader + 16, 0xFFFFFFFF);
                                            },
                                            true},
                                 Corruption{"root table claiming 131070 entries",
                                            [](B& b, const Layout& l) {
                                                // The two halves count entries with names and
                                                // entries with IDs: 65535 + 65535 = 131070, far more
                                                // than the file has room for.
                                                Put16(b, l.resourceRoot + 12, 0xFFFF);
                                                Put16(b, l.resourceRoot + 14, 0xFFFF);
                                            },
                                            false},
                                 Corruption{"type entry pointing back at the root",
                                            [](B& b, const Layout& l) {
                                                // A table has a 16-byte header, so +20 is where the
                                                // first entry points. The high bit says another
                                                // table follows, and offset 0 is the root itself, so
                                                // a reader without a fixed depth would go round
                                                // forever.
                                                Put32(b, l.resourceRoot + 20, 0x80000000);
                                            },
                                            false},
                                 Corruption{"language entry pointing at itself",
                                            [](B& b, const Layout& l) {
                                                // Offsets count from the root table, so this
                                                // difference leads back to the language table, with
                                                // the high bit calling it a table where data is due.
                                                Put32(b, l.level3 + 20,
                                                      0x80000000 | static_cast<std::uint32_t>(
                                                                       l.level3 - l.resourceRoot));
                                            },
                                            false},
                                 Corruption{"name entry being data, not a table",
                                            [](B& b, const Layout& l) {
                                                // Clearing the high bit makes the entry claim to be
                                                // data one level too early; the rest of its offset
                                                // stays as it was.
                                                Put32(b, l.level2 + 20,
                                                      U32(b, l.level2 + 20) & 0x7FFFFFFF);
                                            },
                                            false},
                                 Corruption{"directory offset past the section",
                                            [](B& b, const Layout& l) {
                                                // Without the high bit the offset is 0x7FFFFFF0, so
                                                // the next table would lie far beyond the section.
                                                Put32(b, l.resourceRoot + 20, 0xFFFFFFF0);
                                            },
                                            false},
                                 Corruption{
                                     "version block of length zero",
                                     [](B& b, const Layout& l) { Put32(b, l.dataEntry + 4, 0); },
                                     false},
                                 Corruption{"version block claiming 4 GB",
                                            [](B& b, const Layout& l) {
                                                // Again only a length is wrong while the address
                                                // still holds, so the values must come out.
                                                Put32(b, l.dataEntry + 4, 0xFFFFFFFF);
                                            },
                                            true},
                                 Corruption{"version block address past the end",
                                            [](B& b, const Layout& l) {
                                                // The first field of the data entry is an address in
                                                // the loaded image, and this one is far beyond the
                                                // fixture's sections.
                                                Put32(b, l.dataEntry, 0x7FFFFFF0);
                                            },
                                            false},
                                 Corruption{
                                     "version block of four bytes",
                                     [](B& b, const Layout& l) { Put32(b, l.dataEntry + 4, 4); },
                                     false},
                                 Corruption{"VS_VERSIONINFO length zero",
                                            [](B& b, const Layout& l) {
                                                const std::uint32_t rva = U32(b, l.dataEntry);
                                                const std::size_t s = l.resourceSectionHeader;
                                                // The entry holds an address, not a file offset, so
                                                // it is converted: data start plus the distance from
                                                // the section's address. With an address of 0x4058,
                                                // a section at 0x4000 and data at 0x800, that is
                                                // 0x858. The block's own length is the first word
                                                // there.
                                                Put16(b, U32(b, s + 20) + (rva - U32(b, s + 12)),
                                                      0);
                                            },
                                            false}),
                         [](const ::testing::TestParamInfo<Corruption>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and each name once, so descriptions must still differ after
                             // ParamName has changed them.
                             return test::ParamName(info.param.what);
                         });

// The product version of the language the loader gives a user of that
// interface language.
std::string ProductVersionFor(const B& bytes, std::uint16_t userLanguage) {
    auto resource = ReadVersionResource(ByteSpanSource(bytes), userLanguage);
    // Kept apart from the empty string, which stands for a resource that is there but lacks the
    // table or the value.
    if (!resource) return "(none)";
    const VersionInfo info = ParseVersionInfo(std::move(*resource));
    // Without a translation entry the table is looked up under 0; a null result then ends in the
    // empty string.
    const VersionStringTable* table = info.findTable(info.firstTranslation.value_or(0));
    return table ? info.value(*table, "ProductVersion").value_or("") : "";
}

// languages.dll holds its version resource in Arabic (0x0401), U.S. English
// (0x0409) and Japanese (0x0411), in that order; each of its language entries
// can be renamed to stand for another language.
B WithLanguages(std::array<std::uint32_t, 3> ids) {
    // Only the languages' IDs change, not where the entries lead, so block i keeps its text
    // whatever language it is said to be. That text tells the test which entry was taken.
    auto bytes = ReadBytes(Fixture("pe/languages.dll"));
    const Layout layout = Locate(bytes);
    // The count of entries with IDs must be three, or the writes below would not match the table
    // they are meant for.
    EXPECT_EQ(U16(bytes, layout.level3 + 14), 3u);
    // Entries of 8 bytes follow the 16-byte header, each with its ID first: the third is at 16 + 8
    // * 2 = 32.
    for (std::size_t i = 0; i < ids.size(); ++i) Put32(bytes, layout.level3 + 16 + 8 * i, ids[i]);
    return bytes;
}

TEST(PeVersionResource, TakesTheLanguageTheLoaderGivesTheUser) {
    const std::array<std::string, 3> blocks = {"5.0 عربي", "5.0 English", "5.0 日本語"};
    // Together the cases fix an order: language neutral, the user's exact language, the primary
    // language without a sublanguage, U.S. English, then the first entry. An ID keeps the primary
    // language in its low ten bits: 0x0411 and 0x0011 share 0x11, while 0x0801 and 0x0401 share
    // 0x01 yet do not match, because the sublanguage above those bits differs.
    const struct {
        const char* what;
        std::array<std::uint32_t, 3> languages;
        std::uint16_t user;
        std::size_t entry;  // whose block is taken
    } cases[] = {
        {"a Japanese user", {0x0401, 0x0409, 0x0411}, 0x0411, 2},
        {"an Arabic user", {0x0401, 0x0409, 0x0411}, 0x0401, 0},
        {"a U.S. user", {0x0401, 0x0409, 0x0411}, 0x0409, 1},
        {"a German user: U.S. English", {0x0401, 0x0409, 0x0411}, 0x0407, 1},
        {"an Iraqi user: no Arabic without a sublanguage, so U.S. English",
         {0x0401, 0x0409, 0x0411},
         0x0801,
         1},
        {"language neutral before the user's own", {0x0401, 0x0000, 0x0411}, 0x0411, 1},
        {"the primary language before U.S. English", {0x0401, 0x0011, 0x0409}, 0x0411, 1},
        {"the user's own before the primary language", {0x0011, 0x0401, 0x0411}, 0x0411, 2},
        {"a British user, without U.S. English: the first", {0x0401, 0x0412, 0x0407}, 0x0809, 0},
        {"an entry named by a string is no language",
         {0x0401, 0x0412, 0x80000000u | 0x0409},
         0x0409,
         0},
    };
    // In the last case the high bit marks an entry named by a string, so 0x80000409 must not pass
    // for 0x0409 although its low bits agree; the first block is expected instead.
    for (const auto& c : cases)
        EXPECT_EQ(ProductVersionFor(WithLanguages(c.languages), c.user), blocks[c.entry]) << c.what;
}

TEST(PeVersionResource, SurvivesTruncationAtEveryLength) {
    const auto whole = ReadBytes(Fixture("pe/first.dll"));
    // Steps of seven keep the run short, and as seven is odd the cuts still fall on every
    // alignment: 0, 7, 14 and 21 leave 0, 7, 6 and 5 when divided by 8.
    for (std::size_t length = 0; length <= whole.size(); length += 7) {
        // The shortened copy is a vector of exactly that length, so the source built on it ends
        // where the cut is.
        const VersionStrings v =
            StringsOf(B(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        // Cut anywhere before the end of its version block, a file shows
        // either all of its first table's values or none.
        EXPECT_TRUE(v.ProductVersion.empty() || v.ProductVersion == "1.2") << length;
    }
}

TEST(PeVersionResource, SurvivesEveryHeaderByteSetToExtremes) {
    const auto whole = ReadBytes(Fixture("pe/first.dll"));
    const Layout layout = Locate(whole);
    // Section headers are 40 bytes each and the count is at +6 of the PE header, so with four
    // sections the range would end 160 bytes after sectionsAt. Starting from byte 0, it takes in
    // the DOS header as well.
    const std::size_t headerEnd = layout.sectionsAt + U16(whole, layout.peAt + 6) * 40;
    for (std::size_t at = 0; at < headerEnd; ++at) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
            // Each trial starts from an intact copy, so exactly one byte is damaged and the offset
            // in a failure message names the cause.
            auto bytes = whole;
            bytes[at] = value;
            // A damaged header can only lose the values, never invent others.
            const VersionStrings v = StringsOf(bytes);
            EXPECT_TRUE(v.ProductVersion.empty() || v.ProductVersion == "1.2") << at;
        }
    }
}

}  // namespace
}  // namespace quorvane

/*
 * Builds version blocks byte by byte, well formed and broken, and checks what ParseVersionInfo and
 * the look-ups on its result make of them. A block grows from the inside out: strings become byte
 * arrays, which go as children into tables, then into the info nodes and the root, because a
 * node's length is known only once its children are written. The broken cases bend one length,
 * terminator or name and leave the rest well formed.
 */
#include "version_resource/version_info_block.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "version_resource/version_block_structures.h"

namespace quorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Counts from the start of the node, which suits the whole block too, because each child is placed
// at a multiple of 4 in its parent.
void PadTo4(Bytes& b) {
    while (b.size() % 4) b.push_back(0);
}

void PutU16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

Bytes Utf16(const std::string& ascii, bool terminate = true) {
    Bytes b;
    // Through an unsigned byte first: where char is signed, 0xE9 would otherwise widen to 0xFFE9.
    for (char c : ascii) PutU16(b, static_cast<std::uint8_t>(c));
    if (terminate) PutU16(b, 0);
    return b;
}

// One node of a version block as the layout defines it: header, key, padding,
// value, padding, children. Its length leaves out the padding after the last
// child unless told otherwise.
struct Node {
    Node(std::string key, Bytes value = {}, std::uint16_t valueLength = 0,
         std::vector<Bytes> children = {})
        : key(std::move(key)),
          value(std::move(value)),
          valueLength(valueLength),
          children(std::move(children)) {}

    std::string key;
    Bytes value;
    std::uint16_t valueLength;
    std::vector<Bytes> children;
    std::optional<std::uint16_t> lengthOverride;
    bool terminateKey = true;

    // For the key "ProductVersion" and the value "1.0", 6 bytes of header and 30 of key reach 36,
    // which needs no padding, and 8 of value make the length 44.
    Bytes bytes() const {
        Bytes b(6, 0);
        const Bytes k = Utf16(key, terminateKey);
        b.insert(b.end(), k.begin(), k.end());
        PadTo4(b);
        b.insert(b.end(), value.begin(), value.end());
        for (const auto& child : children) {
            PadTo4(b);
            b.insert(b.end(), child.begin(), child.end());
        }
        // Taken last, as it counts the children, and only 16 bits wide: a node has to stay below
        // 65536 bytes.
        const std::uint16_t length = lengthOverride.value_or(static_cast<std::uint16_t>(b.size()));
        b[0] = static_cast<std::uint8_t>(length);
        b[1] = static_cast<std::uint8_t>(length >> 8);
        b[2] = static_cast<std::uint8_t>(valueLength);
        b[3] = static_cast<std::uint8_t>(valueLength >> 8);
        return b;
    }
};

Bytes String(const std::string& key, const std::string& value) {
    Node n{key, Utf16(value),
           static_cast<std::uint16_t>(value.size() + 1)};  // counted in 16-bit units
    return n.bytes();
}

// Another valueLength changes the header alone; the four bytes of value are written regardless.
Bytes Translation(std::uint16_t language, std::uint16_t codePage, std::uint16_t valueLength = 4) {
    Bytes value;
    PutU16(value, language);
    PutU16(value, codePage);
    return Node{"Translation", value, valueLength}.bytes();  // counted in bytes
}

// StringFileInfo is written even without tables, while VarFileInfo is left out when there is no
// translation.
Bytes Block(std::vector<Bytes> tables, std::optional<Bytes> translation) {
    constexpr auto kFixedSize = static_cast<std::uint16_t>(version_block::FixedFileInfo::kSize);
    const Bytes fixed(kFixedSize, 0);
    std::vector<Bytes> children{Node{"StringFileInfo", {}, 0, std::move(tables)}.bytes()};
    if (translation) children.push_back(Node{"VarFileInfo", {}, 0, {*translation}}.bytes());
    return Node{"VS_VERSION_INFO", fixed, kFixedSize, std::move(children)}.bytes();
}

Bytes Table(const std::string& name, std::vector<Bytes> strings) {
    return Node{name, {}, 0, std::move(strings)}.bytes();
}

VersionInfo Parse(const Bytes& b) { return ParseVersionInfo(b); }

// The value of the key in the table, as a lookup finds it.
std::optional<std::string> ValueOf(const VersionInfo& info, const VersionStringTable& table,
                                   std::string_view key) {
    return info.value(table, key);
}

TEST(VersionInfoBlock, ReadsTablesStringsAndTheFirstTranslation) {
    const VersionInfo info = Parse(
        Block({Table("040904b0", {String("ProductVersion", "1.0"), String("Comments", "odd")})},
              Translation(0x0409, 1200)));
    ASSERT_TRUE(info.firstTranslation);
    // Code page 1200 is 0x04B0 and takes the high half, the reverse of the table's name, where the
    // language comes first.
    EXPECT_EQ(*info.firstTranslation, 0x04B00409u);
    ASSERT_EQ(info.tables.size(), 1u);
    EXPECT_EQ(info.tables[0].translation, 0x04B00409u);
    ASSERT_TRUE(info.findTable(0x04B00409u));
    EXPECT_EQ(ValueOf(info, *info.findTable(0x04B00409u), "productversion"), "1.0");
    EXPECT_EQ(ValueOf(info, *info.findTable(0x04B00409u), "Comments"), "odd");
}

TEST(VersionInfoBlock, AChildOfLengthZeroEndsTheWalk) {
    // Eight bytes keep the next string on a 4-byte boundary, so it is the zero length, which gives
    // no distance to step, that hides FileVersion.
    Bytes zero(8, 0);
    const VersionInfo info = Parse(Block(
        {Table("040904b0", {String("ProductVersion", "1.0"), zero, String("FileVersion", "2.0")})},
        Translation(0x0409, 1200)));
    ASSERT_EQ(info.tables.size(), 1u);
    EXPECT_TRUE(ValueOf(info, info.tables[0], "ProductVersion"));
    EXPECT_FALSE(ValueOf(info, info.tables[0], "FileVersion"));
}

TEST(VersionInfoBlock, AChildLongerThanItsParentIsCutAtTheParent) {
    // Declares ten units of value where three are written without a terminator. In the table the
    // child starts at 24 and its value at 48, so the table ends at 54, right after the "c".
    Node overlong{"Comments", Utf16("abc", false), 10};
    overlong.lengthOverride = 0xFFF0;
    const VersionInfo info =
        Parse(Block({Table("040904b0", {overlong.bytes()})}, Translation(0x0409, 1200)));
    ASSERT_EQ(info.tables.size(), 1u);
    const auto value = ValueOf(info, info.tables[0], "Comments");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "abc");  // cut at the table's end, no byte read past it
}

TEST(VersionInfoBlock, AKeyWithoutItsTerminatorIsNoNode) {
    // Seven characters: the key ends on a 4-byte boundary, so no padding can
    // stand in for the missing terminator.
    Node broken{"Comment"};
    // 6 bytes of header and 14 of key make 20, so the node ends with its last letter.
    broken.terminateKey = false;
    const VersionInfo info =
        Parse(Block({Table("040904b0", {broken.bytes()})}, Translation(0x0409, 1200)));
    ASSERT_EQ(info.tables.size(), 1u);
    EXPECT_TRUE(info.strings(info.tables[0]).empty());
}

// The first block holds all four bytes but declares two; the second has no VarFileInfo node.
TEST(VersionInfoBlock, ATranslationShorterThanOneEntryIsNone) {
    EXPECT_FALSE(Parse(Block({}, Translation(0x0409, 1200, 2))).firstTranslation);
    EXPECT_FALSE(Parse(Block({}, std::nullopt)).firstTranslation);
}

// The declared length counts, not the bytes present. An empty value is still a hit, unlike a
// missing key, which gives no value.
TEST(VersionInfoBlock, AStringOfValueLengthZeroIsFoundEmpty) {
    Node empty{"Comments", Utf16("ignored"), 0};
    const VersionInfo info =
        Parse(Block({Table("040904b0", {empty.bytes()})}, Translation(0x0409, 1200)));
    const auto value = ValueOf(info, info.tables.at(0), "Comments");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "");
}

// The first two names differ only in the case of a hex digit and give the same translation. The
// "x" in the third is no hex digit, so that table is listed without a translation.
TEST(VersionInfoBlock, TheFirstTableOfANameIsTheOneLookedIn) {
    const VersionInfo info =
        Parse(Block({Table("040904B0", {String("ProductVersion", "first")}),
                     Table("040904b0", {String("ProductVersion", "second")}),
                     Table("04x904b0", {String("ProductVersion", "bad name")})},
                    Translation(0x0409, 1200)));
    ASSERT_EQ(info.tables.size(), 3u);
    EXPECT_EQ(ValueOf(info, *info.findTable(0x04B00409u), "ProductVersion"), "first");
    EXPECT_FALSE(info.tables[2].translation);
}

TEST(VersionInfoBlock, ThousandsOfTablesAreWalkedOnceAndTheFirstOfANameWins) {
    std::vector<Bytes> tables;
    // A table takes at most 56 bytes here, so the thousand come to about 56,000 and the block's
    // length still fits its 16 bits.
    for (int i = 0; i < 1000; ++i) {
        char name[9];
        std::snprintf(name, sizeof name, "0409%04x", 0x2000 + i);
        tables.push_back(Table(name, {String("Comments", std::to_string(i))}));
    }
    // Repeats the name made for i = 256, as 0x2000 + 256 is 0x2100. Look-up by translation gives
    // the earlier table; this one is reached through its place in the list.
    tables.push_back(Table("04092100", {String("Comments", "a later table of that name")}));
    const VersionInfo info = Parse(Block(tables, Translation(0x0409, 0x2100)));
    ASSERT_EQ(info.tables.size(), 1001u);
    EXPECT_EQ(ValueOf(info, *info.findTable(0x21000409u), "Comments"), "256");
    EXPECT_EQ(ValueOf(info, info.tables.back(), "comments"), "a later table of that name");
    const auto strings = info.strings(info.tables[7]);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].key, "Comments");
    EXPECT_EQ(strings[0].value, "7");
}

TEST(VersionInfoBlock, AKeyOutsideAsciiIsFoundAsItIsListed) {
    // Each byte becomes one unit: 0xE9 is a small e with an acute accent, 0xC9
    // its capital.
    const VersionInfo info = Parse(
        Block({Table("040904b0", {String("Caf\xe9", "coffee"), String("Version\xc9", "capital")})},
              Translation(0x0409, 1200)));
    const auto& table = info.tables.at(0);
    const auto strings = info.strings(table);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].key, "Caf\u00e9");
    // A listed key is UTF-8 and has to work unchanged as the key of a look-up.
    for (const auto& string : strings) EXPECT_TRUE(ValueOf(info, table, string.key)) << string.key;
    EXPECT_EQ(ValueOf(info, table, "CAF\u00e9"), "coffee");  // letter case aside
    EXPECT_EQ(ValueOf(info, table, "versionE"), std::nullopt);
    EXPECT_EQ(ValueOf(info, table, "Caf"), std::nullopt);
}

TEST(VersionInfoBlock, TooShortOrEmptyBlocksHoldNothing) {
    for (std::size_t size : {0u, 1u, 5u, 6u, 40u}) {
        Bytes b = Block({Table("040904b0", {String("ProductVersion", "1.0")})},
                        Translation(0x0409, 1200));
        // Cuts the block but not the length in its header. Sizes 1 and 5 end inside the 6-byte
        // header, 6 leaves the header alone, and 40 ends after the padded key, where the fixed
        // value would begin.
        b.resize(size);
        const VersionInfo info = Parse(b);
        EXPECT_FALSE(info.firstTranslation) << size;
        EXPECT_TRUE(info.tables.empty()) << size;
    }
}

}  // namespace
}  // namespace quorvane

// The JSON documents of compare and info, built from what a comparison finds.

#include "cli/json_report.h"

#include <gtest/gtest.h>

namespace quorvane::cli {
namespace {

using Json = nlohmann::ordered_json;

// One byte that isn't UTF-8 turns the whole text into an object with a base64 member, so a reader
// tells the two forms apart by their JSON type.
TEST(BytesAsJson, GivesUtf8AsTextAndAnythingElseAsItsBytes) {
    // The bad inputs of one, two and three bytes run through the base64 endings: "/w==" with two
    // pads, "Yf8=" with one, "YWL/" with none.
    const struct {
        std::string bytes;
        Json expected;
    } cases[] = {
        {"", ""},
        {"設定.ini", "設定.ini"},
        {"line\nbreak\x1b", "line\nbreak\x1b"},  // JSON escapes them; nothing is lost
        {"\xff", Json{{"base64", "/w=="}}},
        {"a\xff", Json{{"base64", "Yf8="}}},
        {"ab\xff", Json{{"base64", "YWL/"}}},
        {"6.0\xed\xa0\x80", Json{{"base64", "Ni4w7aCA"}}},  // a UTF-16 unit without its partner
    };
    for (const auto& c : cases) EXPECT_EQ(BytesAsJson(c.bytes), c.expected) << c.bytes;
}

TEST(SizeAsJson, IsTheNumberOfBytesOrNullWhereTheTextIsNoSize) {
    // 5000000000 is past 32 bits and must still come out exact. Eighteen nines are a number, while
    // nineteen exceed the signed 64-bit maximum of 9223372036854775807 and give null.
    const struct {
        const char* text;
        Json expected;
    } cases[] = {
        {"0", 0},
        {"4608", 4608},
        {"5000000000", 5000000000LL},
        {"999999999999999999", 999999999999999999LL},
        {"-1", nullptr},    // a file that could not be read
        {"", nullptr},      // a data file may hold anything
        {"0012", nullptr},  // no size text has a leading zero
        {"12 KB", nullptr},
        {"+12", nullptr},
        {"9999999999999999999", nullptr},  // past what a size can be
    };
    for (const auto& c : cases) EXPECT_EQ(SizeAsJson(c.text), c.expected) << c.text;
}

// A pair in which four facts differ. Side b has the size "-1" and empty versions, so one pair
// covers both usable and missing values. The 540 is the offset from UTC in minutes, 9 * 60, which
// the report writes as +09:00.
FileDifference Difference() {
    FileDifference d;
    d.name = "app.dll";
    d.originalFilenameB = "APP.DLL";
    d.a = {"2002/01/29 09:05:08",
           "4608",
           "1.2",
           "1.2.3.4",
           LocalDateTime{2002, 1, 29, 9, 5, 8, 540},
           {}};
    d.b = {"2002/02/01 13:00:00", "-1", "", "", LocalDateTime{2002, 2, 1, 13, 0, 0, 540}, {}};
    d.differing = kTimeFact | kSizeFact | kProductVersionFact | kFileVersionFact;
    return d;
}

TEST(JsonReport, GivesEachFactAsShownWithItsTypedValueBeside) {
    JsonReport report(Json{{"data_file", "a.dat"}}, Json{{"directory", "b"}},
                      Json{{"recursive", false}, {"unmatched", false}, {"facts", FactNames(15)}});
    FileDifference recorded = Difference();
    // Only side a loses its typed time, so the same document must show null beside a's time text
    // and a full ISO time for b.
    recorded.a.localTime.reset();  // a data file records the text alone
    report.difference(recorded);
    // The text is taken after the summary, which supplies the counts: one pair is reported here,
    // yet same_name must be 3.
    report.summary({kDataFileSummaryHeading, 1, 3, true, false, 0, 0});
    const Json doc = Json::parse(report.text());
    // An ordered_json keeps its keys as they were inserted, so this holds only if the format is
    // written first. A sorted object would begin with "a".
    EXPECT_EQ(doc.begin().key(), "format");
    EXPECT_EQ(doc["format"], kJsonFormat);
    EXPECT_EQ(doc["a"], (Json{{"data_file", "a.dat"}}));
    const Json& found = doc["differences"][0];
    // Objects of this type compare equal only with their members in the same order, so this pins
    // the order of the keys too.
    EXPECT_EQ(found["a"], (Json{{"time", "2002/01/29 09:05:08"},
                                {"time_iso8601", nullptr},
                                {"size", "4608"},
                                {"size_bytes", 4608},
                                {"product_version", "1.2"},
                                {"file_version", "1.2.3.4"}}));
    // The local hour stays 13 and the offset follows it; the time isn't converted to UTC.
    EXPECT_EQ(found["b"]["time_iso8601"], "2002-02-01T13:00:00+09:00");
    EXPECT_EQ(found["b"]["size"], "-1");
    EXPECT_EQ(found["b"]["size_bytes"], nullptr);
    EXPECT_EQ(found["b"]["product_version"], "");  // versions stay texts
    EXPECT_EQ(found["differing"], (Json{"time", "size", "product_version", "file_version"}));
    EXPECT_EQ(doc["counts"], (Json{{"differing", 1}, {"same_name", 3}}));
    EXPECT_FALSE(doc.contains("only_in_a"));
    // Parsing skips trailing white space, so only the raw text can show the final newline.
    EXPECT_EQ(report.text().back(), '\n');
}

TEST(JsonReport, ListsFilesOfOneSideOnlyWhenAskedForThemEvenWhereThereAreNone) {
    JsonReport report(Json{{"directory", "a"}}, Json{{"directory", "b"}}, Json::object());
    // A name that isn't UTF-8 goes through the same base64 form as other texts: its eight bytes
    // become twelve characters with one pad.
    report.unmatched(Side::B, "new\xff.txt");
    report.summary({kDirectorySummaryHeading, 0, 0, false, true, 0, 1});
    const Json doc = Json::parse(report.text());
    // The empty array tells a reader that nothing was found, where a missing key, as in the test
    // above, means the files weren't asked for.
    EXPECT_EQ(doc["only_in_a"], Json::array());
    EXPECT_EQ(doc["only_in_b"], (Json{Json{{"base64", "bmV3/y50eHQ="}}}));
    EXPECT_EQ(doc["counts"],
              (Json{{"differing", 0}, {"same_name", 0}, {"only_in_a", 0}, {"only_in_b", 1}}));
}

TEST(FileInformationJson, HoldsTheNineValuesAndBothFormsOfTimeAndSize) {
    VersionStrings versions;
    versions.ProductVersion = "1.2";
    versions.CompanyName = "Quorvane Test Co.";
    const FileFacts facts{
        "2002/01/29 09:05:08", "4608", "1.2", "", LocalDateTime{2002, 1, 29, 9, 5, 8, 540}, {}};
    const Json info = FileInformationJson("dir/first.dll", "first.dll", versions, facts);
    std::vector<std::string> keys;
    for (const auto& [key, value] : info.items()) keys.push_back(key);
    // The whole list is compared, so a key added, dropped or moved fails here. Version strings
    // left unset above keep their keys.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"format", "file", "name", "ProductVersion", "CompanyName",
                                        "OriginalFilename", "FileDescription", "FileVersion",
                                        "InternalName", "ProductName", "LegalCopyright", "Comments",
                                        "time", "time_iso8601", "size", "size_bytes"}));
    EXPECT_EQ(info["format"], kInfoJsonFormat);
    EXPECT_EQ(info["CompanyName"], "Quorvane Test Co.");
    // A version string that was never set is an empty text, not the null used for a time or size
    // without a typed value.
    EXPECT_EQ(info["FileVersion"], "");
    EXPECT_EQ(info["time_iso8601"], "2002-01-29T09:05:08+09:00");
    EXPECT_EQ(info["size_bytes"], 4608);
}

}  // namespace
}  // namespace quorvane::cli

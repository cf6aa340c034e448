// The report as a CSV table, from what a comparison finds.

#include "core/report_csv.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr std::string_view kHeader =
    "\xEF\xBB\xBF"
    "name,original_filename_b,company_name_b,time_a,size_a,product_version_a,file_version_a,"
    "time_b,size_b,product_version_b,file_version_b,differing,only_in\r\n";

FileDifference Named(std::string name) {
    FileDifference d;
    d.name = std::move(name);
    d.a = {"2002/01/29 09:05:08", "1", "1.2", "1.2.3.4", {}, {}};
    d.b = {"2002/01/29 09:05:08", "-1", "", "", {}, {}};
    d.differing = kSizeFact | kProductVersionFact | kFileVersionFact;
    return d;
}

std::string RowOf(const std::string& name) {
    CsvReportSink table;
    table.difference(Named(name));
    const std::string text = table.text();
    return text.substr(kHeader.size(), text.find(',', kHeader.size()) - kHeader.size());
}

TEST(CsvReportSink, QuotesAFieldWithACommaOrAQuotationMarkAsRfc4180Has) {
    const struct {
        std::string name;
        std::string field;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"設定ｶﾀｶﾅ.txt", "設定ｶﾀｶﾅ.txt"},
        {"a,b.txt", "\"a,b.txt\""},
        {"say \"hi\".txt", "\"say \"\"hi\"\".txt\""},
        {"\"", "\"\"\"\""},
        {"", ""},
        {"semi;colon 'single'.txt", "semi;colon 'single'.txt"},
    };
    for (const auto& c : cases) {
        CsvReportSink table;
        table.difference(Named(c.name));
        EXPECT_EQ(table.text(), std::string(kHeader) + c.field +
                                    ",,,2002/01/29 09:05:08,1,1.2,1.2.3.4,"
                                    "2002/01/29 09:05:08,-1,,,size product_version file_version,"
                                    "\r\n")
            << c.name;
        EXPECT_TRUE(table.mendedRows().empty());
    }
}

// A spreadsheet runs a cell that begins as a formula does; the table writes
// such a text after an apostrophe, and a negative size as the number it is.
TEST(CsvReportSink, WritesATextThatBeginsAsAFormulaDoesAfterAnApostrophe) {
    const struct {
        std::string name;
        std::string field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\").dll", "\"'=HYPERLINK(\"\"http://x\"\").dll\""},
        {"+1.txt", "'+1.txt"},
        {"-readme.txt", "'-readme.txt"},
        {"-12", "-12"},  // a number runs nothing, as a size of -1 does not
        {"@SUM(A1).txt", "'@SUM(A1).txt"},
        {"a=b.txt", "a=b.txt"},
        {"'quoted.txt", "'quoted.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(RowOf(c.name), c.field) << c.name;

    FileDifference d = Named("x.dll");
    d.companyNameB = "=cmd|' /c calc'!A0";
    d.a.productVersion = "@1";
    CsvReportSink table;
    table.difference(d);
    EXPECT_EQ(table.text(), std::string(kHeader) +
                                "x.dll,,'=cmd|' /c calc'!A0,2002/01/29 09:05:08,1,'@1,1.2.3.4,"
                                "2002/01/29 09:05:08,-1,,,size product_version file_version,\r\n");
}

TEST(CsvReportSink, MendsNamesAsTheReportDoesAndWritesNoByteThatIsNotUtf8) {
    const struct {
        std::string name;
        std::string field;
        bool told;
    } cases[] = {
        {"line\nbreak\r.txt", "line break .txt", false},  // as in a report line
        {"esc\x1b[31m\x7f.txt", "esc [31m .txt", false},
        {"c1\xc2\x9b.txt", "c1 .txt", false},
        {"raw\x9b.txt", "raw .txt", false},                // a C1 byte of no character
        {"bad\xff\xfe.txt", "bad\uFFFD\uFFFD.txt", true},  // no UTF-8: replaced, and told
        {"cut\xe8\xa8.txt", "cut\uFFFD\uFFFD.txt", true},
        {"6.0\xed\xa0\x80", "6.0\uFFFD", false},  // a unit without its partner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowOf(c.name), c.field) << c.name;
        CsvReportSink table;
        table.difference(Named(c.name));
        EXPECT_EQ(table.mendedRows(),
                  c.told ? std::vector<std::string>{c.field} : std::vector<std::string>{})
            << c.name;
    }
    // A value that is not UTF-8 (a data file's) is mended too, and its row told of.
    CsvReportSink table;
    FileDifference d = Named("x.txt");
    d.a.productVersion = "1.\x82\xa0";
    table.difference(d);
    EXPECT_NE(table.text().find(",1. \uFFFD,"), std::string::npos);  // 0x82 is a C1 byte
    EXPECT_EQ(table.mendedRows(), std::vector<std::string>{"x.txt"});
}

TEST(CsvReportSink, MarksTheFilesOfOneSideAfterTheDifferences) {
    CsvReportSink table;
    table.unmatched(Side::B, "new.txt");
    table.unmatched(Side::A, "old, gone.txt");
    table.difference(Named("x.txt"));
    table.summary({kDirectorySummaryHeading, 1, 1, false, true, 1, 1});
    const std::string text = table.text();
    EXPECT_TRUE(text.starts_with(kHeader));
    EXPECT_TRUE(
        text.ends_with("\r\n"
                       "\"old, gone.txt\",,,,,,,,,,,,a\r\n"
                       "new.txt,,,,,,,,,,,,b\r\n"))
        << text;
    EXPECT_EQ(text.find("x.txt,"), kHeader.size());
}

TEST(CsvReportSink, IsTheHeaderAloneWhereNothingDiffers) {
    CsvReportSink table;
    table.summary({kDirectorySummaryHeading, 0, 5, false, false, 0, 0});
    EXPECT_EQ(table.text(), kHeader);
}

}  // namespace
}  // namespace quorvane

// The command line, read into what a command is asked.

#include "cli/arguments.h"

#include <gtest/gtest.h>

#include "cli/usage.h"
#include "core/file_facts.h"

namespace quorvane::cli {
namespace {

Arguments Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvane-cli");
    return ParseArguments(args);
}

TEST(ParseArguments, ReadsEachOptionInEitherForm) {
    Arguments args = Parse({"compare", "-u", "-r", "--facts=size,file", "--format", "json", "-o",
                            "r.json", "-q", "a", "b"});
    EXPECT_EQ(args.command, "compare");
    EXPECT_TRUE(args.unmatched);
    EXPECT_TRUE(args.recursive);
    EXPECT_TRUE(args.quiet);
    EXPECT_EQ(args.facts, kSizeFact | kFileVersionFact);
    EXPECT_EQ(args.format, Format::Json);
    EXPECT_EQ(args.output, "r.json");
    EXPECT_EQ(args.positional, (std::vector<std::string>{"a", "b"}));

    args = Parse({"compare", "--unmatched", "--recursive", "--output", "-", "--data", "x.dat",
                  "--format=csv", "b"});
    EXPECT_EQ(args.output, "-");
    EXPECT_EQ(args.data, "x.dat");
    EXPECT_EQ(args.format, Format::Csv);
    EXPECT_EQ(args.positional, (std::vector<std::string>{"b"}));

    args = Parse({"info", "--first", "--format", "text", "x.dll"});
    EXPECT_TRUE(args.firstTranslationOnly);
    EXPECT_EQ(args.format, Format::Text);
    EXPECT_EQ(args.facts, kDefaultFacts);
}

TEST(ParseArguments, TakesWhatFollowsTwoDashesAndALoneDashAsNames) {
    const Arguments args = Parse({"compare", "-", "--", "-u", "--format=json"});
    EXPECT_FALSE(args.unmatched);
    EXPECT_EQ(args.format, Format::Text);
    EXPECT_EQ(args.positional, (std::vector<std::string>{"-", "-u", "--format=json"}));
}

TEST(ParseArguments, RefusesWhatNoCommandTakes) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"compare", "--format", "xml", "a", "b"}, "--format は text, json か csv です: xml"},
        {{"info", "--format", "csv", "x"}, "--format csv は compare だけのものです"},
        {{"compare", "--facts", "time,,size", "a", "b"},
         "--facts に使えるのは time,size,product,file です: time,,size"},
        {{"compare", "-u=yes", "a", "b"}, "不明なオプション: -u=yes"},
        {{"compare", "--unmatched=yes", "a", "b"}, "--unmatched は値を取りません"},
        {{"save", "--format", "json", "a", "x.dat"}, "--format は save では使えません"},
        {{"info", "--facts", "time", "x"}, "--facts は info では使えません"},
        {{"compare", "--facts"}, "--facts には値が必要です"},
        {{"compare", "--format=json", "--format", "json", "a", "b"},
         "--format は一度しか指定できません"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.args);
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.message, c.message);
        }
    }
}

}  // namespace
}  // namespace quorvane::cli

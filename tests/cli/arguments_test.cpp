// The command line, read into what a command is asked.

#include "cli/arguments.h"

#include <gtest/gtest.h>

#include "cli/command_table.h"
#include "cli/usage.h"
#include "core/file_facts.h"

namespace quorvane::cli {
namespace {

// Puts the program's name in front, as argv has it, so that the cases list just the words a user
// types. The vector is taken by value, so the insertion leaves a case's own list as it was for the
// messages printed later.
Arguments Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvane-cli");
    return ParseArguments(args);
}

TEST(ParseArguments, ReadsEachOptionInEitherForm) {
    // Mixes "--facts=..." in one word with "--format json" in two. In the list, "file" stands for
    // the file version fact, not for a file's name or contents.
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

    // The whole structure is assigned anew, so no flag from the first parse carries over. A lone
    // "-" after --output is stored as that very string; the parser gives it no other form.
    args = Parse({"compare", "--unmatched", "--recursive", "--output", "-", "--data", "x.dat",
                  "--format=csv", "b"});
    EXPECT_EQ(args.output, "-");
    EXPECT_EQ(args.data, "x.dat");
    EXPECT_EQ(args.format, Format::Csv);
    EXPECT_EQ(args.positional, (std::vector<std::string>{"b"}));

    // Unset facts differ from a list that names the defaults: the parser leaves the choice open
    // instead of filling in kDefaultFacts.
    args = Parse({"info", "--first", "--format", "text", "x.dll"});
    EXPECT_TRUE(args.firstTranslationOnly);
    EXPECT_EQ(args.format, Format::Text);
    EXPECT_EQ(args.facts, std::nullopt);  // the default facts
}

TEST(ParseArguments, BundlesShortOptionsAndTakesAttachedValuesAsGetoptDoes) {
    // An output of {} means that -o was not given, while "--output=" gives one that is present but
    // empty. In "-uro report.txt", u and r are flags and o ends the word, so its value is the next
    // word; in "-oreport.txt" the rest of the word is the value. The fourth case also has options
    // after a name.
    const struct {
        std::vector<std::string> args;
        bool unmatched, recursive, quiet;
        std::optional<std::string> output;
        std::vector<std::string> positional;
    } cases[] = {
        {{"compare", "-ur", "a", "b"}, true, true, false, {}, {"a", "b"}},
        {{"compare", "-uro", "report.txt", "a", "b"}, true, true, false, "report.txt", {"a", "b"}},
        {{"compare", "-oreport.txt", "a", "b"}, false, false, false, "report.txt", {"a", "b"}},
        {{"compare", "a", "-qu", "b", "-o-"}, true, false, true, "-", {"a", "b"}},
        // A letter after one that takes a value is that value, as getopt reads it.
        {{"compare", "-ou", "a", "b"}, false, false, false, "u", {"a", "b"}},
        // A value is the next word, whatever it looks like.
        {{"compare", "-o", "-u", "a", "b"}, false, false, false, "-u", {"a", "b"}},
        {{"compare", "--output=", "a", "b"}, false, false, false, "", {"a", "b"}},
    };
    for (const auto& c : cases) {
        const Arguments args = Parse(c.args);
        EXPECT_EQ(args.unmatched, c.unmatched) << c.args[1];
        EXPECT_EQ(args.recursive, c.recursive) << c.args[1];
        EXPECT_EQ(args.quiet, c.quiet) << c.args[1];
        EXPECT_EQ(args.output, c.output) << c.args[1];
        EXPECT_EQ(args.positional, c.positional) << c.args[1];
    }
    // These options have no column in the table above, so each is checked by itself, with the
    // encoding's default among them.
    EXPECT_EQ(Parse({"compare", "--format=json", "a", "b"}).format, Format::Json);
    EXPECT_EQ(Parse({"info", "--encoding=cp932", "x"}).encoding, TextEncoding::CodePage932);
    EXPECT_EQ(Parse({"compare", "a", "b"}).encoding, TextEncoding::Utf8);
    EXPECT_EQ(Parse({"compare", "--facts=product_version,size", "a", "b"}).facts,
              kProductVersionFact | kSizeFact);
}

// The short and the JSON names set the same bits and may be mixed in one list. Their order has no
// effect, since the bits are combined with OR.
TEST(ParseArguments, TakesTheFactsByTheirJsonNamesToo) {
    EXPECT_EQ(
        Parse({"compare", "--facts", "time,size,product_version,file_version", "a", "b"}).facts,
        kDefaultFacts);
    EXPECT_EQ(Parse({"compare", "--facts", "file_version,product", "a", "b"}).facts,
              kProductVersionFact | kFileVersionFact);
}

TEST(ParseArguments, HelpAndVersionBeforeOrAfterACommand) {
    // Help or version excuses a missing command, which is otherwise an error, and the command then
    // stays empty. In "-qh" the h is found inside a bundle, and in "--help save" the command is
    // still read after the option.
    const struct {
        std::vector<std::string> args;
        const char* command;
        bool help, version;
    } cases[] = {
        {{"--help"}, "", true, false},
        {{"-h"}, "", true, false},
        {{"--version"}, "", false, true},
        {{"compare", "--version"}, "compare", false, true},
        {{"info", "-h"}, "info", true, false},
        {{"save", "-qh"}, "save", true, false},
        {{"--help", "save"}, "save", true, false},
    };
    for (const auto& c : cases) {
        const Arguments args = Parse(c.args);
        EXPECT_EQ(args.command, c.command) << c.args[0];
        EXPECT_EQ(args.help, c.help) << c.args[0];
        EXPECT_EQ(args.version, c.version) << c.args[0];
    }
}

TEST(ParseArguments, TakesWhatFollowsTwoDashesAndALoneDashAsNames) {
    // The first "-" is a name by itself. The "--" is dropped and ends the options, so what follows
    // sets neither unmatched nor the format, which keeps its default.
    const Arguments args = Parse({"compare", "-", "--", "-u", "--format=json"});
    EXPECT_FALSE(args.unmatched);
    EXPECT_EQ(args.format, Format::Text);
    EXPECT_EQ(args.positional, (std::vector<std::string>{"-", "-u", "--format=json"}));
}

TEST(ParseArguments, RefusesWhatNoCommandTakes) {
    // The message must match exactly. In "-u=yes", u is a flag, so "=" is read as the next letter
    // of the bundle and reported as "-=". In "-oa -uob" the second o sits inside a bundle and
    // still counts as a repeat, and --format is refused twice even with the same value. A known
    // option before the command gets another message than an unknown one.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"compare", "--format", "xml", "a", "b"}, "--format は text, json か csv です: xml"},
        {{"info", "--format", "csv", "x"}, "--format csv は compare だけのものです"},
        {{"compare", "--facts", "time,,size", "a", "b"},
         "--facts に使えるのは all か time, size, product (product_version), file "
         "(file_version), content の並びです: time,,size"},
        {{"compare", "-u=yes", "a", "b"}, "不明なオプション: -="},
        {{"compare", "-ux", "a", "b"}, "不明なオプション: -x"},
        {{"-x"}, "不明なオプション: -x"},
        {{"--bogus=1", "compare"}, "不明なオプション: --bogus=1"},
        {{"frobnicate", "a"}, "不明なコマンド: frobnicate"},
        {{}, "コマンドがありません"},
        {{"-u", "compare", "a", "b"}, "-u はコマンド (compare, save, info) の後に指定します"},
        {{"save", "-ru", "a", "x.dat"}, "-u は save では使えません"},
        {{"compare", "-uo"}, "-o には値が必要です"},
        {{"compare", "-oa", "-uob"}, "-o は一度しか指定できません"},
        {{"compare", "--facts", "product,version", "a", "b"},
         "--facts に使えるのは all か time, size, product (product_version), file "
         "(file_version), content の並びです: product,version"},
        {{"compare", "--unmatched=yes", "a", "b"}, "--unmatched は値を取りません"},
        {{"save", "--format", "json", "a", "x.dat"}, "--format は save では使えません"},
        {{"info", "--facts", "time", "x"}, "--facts は info では使えません"},
        {{"info", "--encoding", "sjis", "x"}, "--encoding は utf-8 か cp932 です: sjis"},
        {{"save", "--encoding", "cp932", "a", "x.dat"}, "--encoding は save では使えません"},
        {{"compare", "--facts"}, "--facts には値が必要です"},
        {{"compare", "--format=json", "--format", "json", "a", "b"},
         "--format は一度しか指定できません"},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.args);
            // Reached when Parse did not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "taken: " << c.message;
        } catch (const UsageError& error) {
            EXPECT_EQ(error.message, c.message);
        }
    }
}

// The columns a terminal gives this UTF-8 text: two for the wide characters
// (kanji, kana, full-width forms), one for the others (half-width katakana too).
std::size_t Columns(std::string_view line) {
    std::size_t columns = 0;
    // The step is the length of the character, so i stands on a lead byte at the start of each
    // round. This holds for well-formed UTF-8, which the loop takes for granted.
    for (std::size_t i = 0; i < line.size();) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E3 81 82 that gives 3, then 0xC1, then 0x3042, a hiragana letter in
        // the second range below, so two columns.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) c = (c << 6) | (line[i + k] & 0x3F);
        // The full-width range stops at 0xFF60 because half-width katakana follow it: 0xFF71 falls
        // between the last two ranges and counts as one column.
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

// "-o, --output FILE" or "--data FILE", as the help shows an option.
std::string Shown(const OptionSpec& option) {
    // An option without a short name has a zero there and starts with its "--" form. The
    // std::string around "-" matters: adding a char to the bare literal would move a pointer
    // instead of joining text.
    std::string shown = option.shortName ? std::string("-") + option.shortName + ", " : "";
    shown += "--" + std::string(option.longName);
    if (option.takesValue()) shown += " " + std::string(option.valueName);
    return shown;
}

TEST(HelpText, ListsEveryOptionOfEachCommandFromTheTable) {
    // An empty name asks for the help of all commands together, which is searched below beside
    // each command's own.
    const std::string all = HelpText("");
    for (const CommandSpec& command : Commands()) {
        const std::string help = HelpText(command.name);
        EXPECT_NE(all.find("quorvane-cli " + std::string(command.name)), std::string::npos);
        for (const OptionSpec& option : Options()) {
            if (!option.takenBy(command.name)) continue;
            EXPECT_NE(help.find(Shown(option)), std::string::npos)
                << command.name << " " << Shown(option) << "\n"
                << help;
            // In the help of every command, under that command.
            const std::size_t start = all.find("quorvane-cli " + std::string(command.name));
            // A command's part ends at the first blank line after its usage line. Options marked
            // "*" may stand outside that part, so for them the search runs to the end of the text;
            // substr cuts the oversized count down to what is left.
            const std::size_t end =
                option.commands == "*" ? std::string::npos : all.find("\n\n", start);
            EXPECT_NE(all.substr(start, end - start).find(Shown(option)), std::string::npos)
                << command.name << " " << Shown(option);
        }
        // The help of one command must not contain the usage line of another.
        for (const CommandSpec& other : Commands()) {
            if (other.name != command.name) {
                EXPECT_EQ(help.find("quorvane-cli " + std::string(other.name)), std::string::npos);
            }
        }
    }
    EXPECT_NE(all.find("-h, --help"), std::string::npos);
    EXPECT_NE(all.find("--version"), std::string::npos);
}

TEST(HelpText, FitsEightyColumnsAndNamesTheManualAndTheVersionStrings) {
    for (const std::string_view command : {"", "compare", "save", "info"}) {
        const std::string help = HelpText(command);
        // Each round takes one line and moves start past its line end. The assertion comes before
        // the slice because the last line needs a line end too; without one, end would be npos.
        for (std::size_t start = 0; start < help.size();) {
            const std::size_t end = help.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "the help ends without a line end";
            const std::string_view line = std::string_view(help).substr(start, end - start);
            // Columns, not bytes, are limited: 27 kanji take 81 bytes in UTF-8 but fill just 54
            // columns.
            EXPECT_LE(Columns(line), 80u) << line;
            start = end + 1;
        }
#ifndef _WIN32
        EXPECT_NE(help.find("man quorvane-cli"), std::string::npos);
#endif
        EXPECT_NE(help.find("FILEVERSION"), std::string::npos);
        EXPECT_NE(help.find("ProductVersion と FileVersion"), std::string::npos);
    }
}

// Every option of the table is read for each command that takes it, and
// refused by the others.
TEST(ParseArguments, ReadsEveryOptionOfTheTableForItsCommandsOnly) {
    for (const OptionSpec& option : Options()) {
        for (const CommandSpec& command : Commands()) {
            // A value each option takes.
            const std::string value = option.longName == "facts"      ? "all"
                                      : option.longName == "encoding" ? "cp932"
                                                                      : "text";
            // No names follow the option, so the check below relies on ParseArguments accepting a
            // command without them.
            std::vector<std::string> args = {std::string(command.name),
                                             "--" + std::string(option.longName)};
            // A flag refuses a value, so it gets none. "text" suits --format for both compare and
            // info, where "csv" would be refused by info.
            if (option.takesValue()) args.push_back(value);
            bool taken = false;  // by this entry, or another of the same name
            // One long name may have several entries for different commands. Asking this entry
            // alone would expect a refusal where another entry of the same name accepts the
            // option.
            for (const OptionSpec& same : Options())
                taken = taken || (same.longName == option.longName && same.takenBy(command.name));
            if (taken) {
                EXPECT_NO_THROW(Parse(args)) << args[0] << " " << args[1];
            } else {
                EXPECT_THROW(Parse(args), UsageError) << args[0] << " " << args[1];
            }
        }
    }
}

}  // namespace
}  // namespace quorvane::cli

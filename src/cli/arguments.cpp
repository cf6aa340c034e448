#include "cli/arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/usage.h"
#include "core/file_facts.h"

namespace quorvane::cli {
namespace {

constexpr std::array<std::string_view, 3> kCommands = {"compare", "save", "info"};

struct Option {
    std::string_view longName;
    std::string_view shortName;
    std::string_view commands;  // the commands that take it
    bool takesValue;
};

constexpr std::array<Option, 9> kOptions = {{
    {"--output", "-o", "compare", true},
    {"--data", "", "compare", true},
    {"--first", "", "info", false},
    {"--unmatched", "-u", "compare", false},
    {"--recursive", "-r", "compare save", false},
    {"--facts", "", "compare", true},
    {"--format", "", "compare info", true},
    {"--quiet", "-q", "compare save info", false},
    {"--help", "-h", "compare save info", false},
}};

std::uint8_t ParseFacts(const std::string& list, const std::string& command) {
    if (list == "all") return kEveryFact;
    std::uint8_t facts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string name = list.substr(start, comma - start);
        if (name == "time")
            facts |= kTimeFact;
        else if (name == "size")
            facts |= kSizeFact;
        else if (name == "product")
            facts |= kProductVersionFact;
        else if (name == "file")
            facts |= kFileVersionFact;
        else if (name == "content")
            facts |= kContentFact;
        else
            throw UsageError(
                "--facts に使えるのは all か time,size,product,file,content の並びです: " + list,
                command);
        if (comma == std::string::npos) return facts;
        start = comma + 1;
    }
}

void Apply(Arguments& args, std::string_view option, const std::string& value) {
    if (option == "--output")
        args.output = value;
    else if (option == "--data")
        args.data = value;
    else if (option == "--first")
        args.firstTranslationOnly = true;
    else if (option == "--unmatched")
        args.unmatched = true;
    else if (option == "--recursive")
        args.recursive = true;
    else if (option == "--facts")
        args.facts = ParseFacts(value, args.command);
    else if (option == "--quiet")
        args.quiet = true;
    else if (option == "--help")
        args.help = true;
    else if (option == "--format") {
        if (value == "text")
            args.format = Format::Text;
        else if (value == "json")
            args.format = Format::Json;
        else if (value == "csv" && args.command == "compare")
            args.format = Format::Csv;
        else if (value == "csv")
            throw UsageError("--format csv は compare だけのものです", args.command);
        else
            throw UsageError("--format は text, json か csv です: " + value, args.command);
    }
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& argv) {
    Arguments args;
    const std::size_t argc = argv.size();
    if (argc < 2) throw UsageError("コマンドがありません", "");
    args.command = argv[1];
    if (args.command == "--help" || args.command == "-h" || args.command == "--version")
        return args;
    if (std::find(kCommands.begin(), kCommands.end(), args.command) == kCommands.end())
        throw UsageError("不明なコマンド: " + args.command, "");

    bool optionsEnded = false;
    std::vector<std::string_view> valuesGiven;  // the options with a value seen so far
    for (std::size_t i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            args.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--facts=time,size" as well as "--facts time,size".
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const auto option = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& o) {
            return name == o.longName || (!o.shortName.empty() && name == o.shortName);
        });
        if (option == kOptions.end()) throw UsageError("不明なオプション: " + arg, args.command);
        if (option->commands.find(args.command) == std::string_view::npos)
            throw UsageError(name + " は " + args.command + " では使えません", args.command);
        std::string value;
        if (option->takesValue) {
            // A second value would silently replace the first: the user meant one of them.
            if (std::find(valuesGiven.begin(), valuesGiven.end(), option->longName) !=
                valuesGiven.end())
                throw UsageError(name + " は一度しか指定できません", args.command);
            valuesGiven.push_back(option->longName);
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < argc)
                value = argv[++i];
            else
                throw UsageError(name + " には値が必要です", args.command);
        } else if (equals != std::string::npos) {
            throw UsageError(name + " は値を取りません", args.command);
        }
        Apply(args, option->longName, value);
    }
    return args;
}

}  // namespace quorvane::cli

#include "cli/arguments.h"

#include <algorithm>
#include <array>

#include "cli/usage.h"

namespace quorvane::cli {
namespace {

constexpr std::array<std::string_view, 3> kCommands = {"compare", "save", "info"};

bool Takes(const std::string& command, std::string_view option) {
    if (option == "-o" || option == "--data") return command == "compare";
    if (option == "--first") return command == "info";
    return false;
}

}  // namespace

Arguments ParseArguments(int argc, char** argv) {
    Arguments args;
    if (argc < 2) throw UsageError("コマンドがありません", "");
    args.command = argv[1];
    if (args.command == "--help" || args.command == "-h" || args.command == "--version")
        return args;
    if (std::find(kCommands.begin(), kCommands.end(), args.command) == kCommands.end())
        throw UsageError("不明なコマンド: " + args.command, "");

    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            args.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (!Takes(args.command, arg)) {
            const bool known = arg == "-o" || arg == "--data" || arg == "--first";
            throw UsageError(known ? arg + " は " + args.command + " では使えません"
                                   : "不明なオプション: " + arg,
                             args.command);
        } else if (arg == "--first") {
            args.firstTranslationOnly = true;
        } else {
            if (i + 1 >= argc) throw UsageError(arg + " には値が必要です", args.command);
            (arg == "-o" ? args.output : args.data) = argv[++i];
        }
    }
    return args;
}

}  // namespace quorvane::cli

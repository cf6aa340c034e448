// quorvane-cli: the comparisons of quorvane for terminals and scripts.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "core/errors.h"

namespace {

using namespace quorvane::cli;

constexpr const char* kUsage =
    "使い方:\n"
    "  quorvane-cli compare DIR_A DIR_B [-o FILE]          2つのディレクトリを比較する\n"
    "  quorvane-cli compare --data FILE DIR_B [-o FILE]    "
    "Aディレクトリ情報とディレクトリBを比較する\n"
    "  quorvane-cli save DIR_A FILE [NAME ...]             DIR_A のファイル (NAME だけ) "
    "の情報を保存する\n"
    "  quorvane-cli info FILE [--first]                    ファイルのバージョン情報・日付・サイズ\n"
    "\n"
    "  -o FILE     比較結果を FILE に保存する (行末 CR LF)\n"
    "  --first     最初の言語・コードページだけでバージョン情報を探す\n"
    "  --help      この説明\n"
    "  --version   バージョン\n"
    "\n"
    "終了コード: 0 差異なし, 1 差異あり, 2 エラー\n";

class UsageError {
  public:
    explicit UsageError(std::string message) : message(std::move(message)) {}
    std::string message;
};

struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> output;
    std::optional<std::string> data;
    bool first = false;
};

Arguments Parse(int argc, char** argv, int from) {
    Arguments args;
    bool optionsEnded = false;
    for (int i = from; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* option) {
            if (i + 1 >= argc) throw UsageError(std::string(option) + " には値が必要です");
            return std::string(argv[++i]);
        };
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            args.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-o") {
            args.output = value("-o");
        } else if (arg == "--data") {
            args.data = value("--data");
        } else if (arg == "--first") {
            args.first = true;
        } else {
            throw UsageError("不明なオプション: " + arg);
        }
    }
    return args;
}

int Run(int argc, char** argv) {
    if (argc < 2) throw UsageError("コマンドがありません");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return kExitSame;
    }
    if (command == "--version") {
        std::printf("quorvane-cli %s\n", QUORVANE_VERSION);
        return kExitSame;
    }
    const Arguments args = Parse(argc, argv, 2);
    if (command == "compare") {
        if (args.first) throw UsageError("--first は info だけのオプションです");
        CompareOptions options;
        options.dataFile = args.data;
        options.reportFile = args.output;
        if (args.data) {
            if (args.positional.size() != 1) throw UsageError("compare --data FILE DIR_B");
            options.directoryB = args.positional[0];
        } else {
            if (args.positional.size() != 2) throw UsageError("compare DIR_A DIR_B");
            options.directoryA = args.positional[0];
            options.directoryB = args.positional[1];
        }
        return RunCompare(options);
    }
    if (command == "save") {
        if (args.output || args.data || args.first) throw UsageError("save DIR_A FILE [NAME ...]");
        if (args.positional.size() < 2) throw UsageError("save DIR_A FILE [NAME ...]");
        return RunSave(
            args.positional[0], args.positional[1],
            std::vector<std::string>(args.positional.begin() + 2, args.positional.end()));
    }
    if (command == "info") {
        if (args.output || args.data || args.positional.size() != 1)
            throw UsageError("info FILE [--first]");
        return RunInfo(args.positional[0], args.first);
    }
    throw UsageError("不明なコマンド: " + command);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const UsageError& e) {
        PrintError(e.message);
        std::fputs(kUsage, stderr);
        return kExitError;
    } catch (const quorvane::QuorvaneError& e) {
        PrintError(e.what());
        return kExitError;
    } catch (const std::exception& e) {
        PrintError(e.what());
        return kExitError;
    }
}

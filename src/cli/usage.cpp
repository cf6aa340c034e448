/*
 * Builds the help text from the command and option tables, so a new table entry appears without a
 * change here. HelpText appends each chosen command's synopsis, summary, own options and examples
 * to one string, then the shared options and fixed notes. AppendLines does the indenting for all
 * the table text.
 */
#include "cli/usage.h"

#include <algorithm>

#include "cli/command_table.h"

namespace quorvane::cli {
namespace {

constexpr std::string_view kVersionNote =
    "バージョンについて: product と file が比べるのはバージョンリソースの文字列\n"
    "  ProductVersion と FileVersion です。エクスプローラーの詳細タブの「ファイル\n"
    "  バージョン」は数値の FILEVERSION なので、数値だけを上げたファイルは違いとして\n"
    "  報告されず、文字列だけを上げたファイルは詳細タブで同じに見えても違いとして\n"
    "  報告されます。\n";

constexpr std::string_view kExitStatuses =
    "終了コード: 0 差異なし, 1 差異あり (片方にだけあるﾌｧｲﾙも; 同名ﾌｧｲﾙだけを\n"
    "  比べるときは同名ﾌｧｲﾙの差異だけ), 2 エラー\n";

#ifdef _WIN32
constexpr std::string_view kManual = "詳しい説明: quorvane.exe のヘルプ (F1) と README.txt\n";
#else
constexpr std::string_view kManual = "詳しい説明: man quorvane-cli\n";
#endif

// "-o, --output FILE", or "    --data FILE" for an option without a short name.
std::string Label(const OptionSpec& option) {
    std::string label = option.shortName ? std::string("-") + option.shortName + ", " : "    ";
    label += "--";
    label += option.longName;
    if (option.takesValue()) label += " " + std::string(option.valueName);
    return label;
}

// Each line of text after the indent, on lines of their own.
void AppendLines(std::string& out, std::string_view text, std::string_view firstIndent,
                 std::string_view indent) {
    std::string_view prefix = firstIndent;
    while (!text.empty()) {
        // Without a line feed, find gives npos and min turns it into the text's size, so an
        // unfinished last line still gets its line feed. "a\nb" gives end 1 twice: the first pass
        // removes 2 characters, the second is held to the 1 left.
        const std::size_t end = std::min(text.find('\n'), text.size());
        out += prefix;
        out += text.substr(0, end);
        out += '\n';
        text.remove_prefix(std::min(end + 1, text.size()));
        prefix = indent;
    }
}

// The options taken by this command ("*" for those every command takes), one
// a line, their help in a column after the widest label of the table.
void AppendOptions(std::string& out, std::string_view command, std::string_view indent) {
    std::size_t width = 0;
    // Measured over the whole table, not this command's options alone, so the help columns line up
    // from one command to the next.
    for (const OptionSpec& option : Options()) width = std::max(width, Label(option).size());
    for (const OptionSpec& option : Options()) {
        // Options marked "*" are skipped under a named command, so they are listed once, in the
        // shared section.
        if (command == "*" ? option.commands != "*"
                           : option.commands == "*" || !option.takenBy(command))
            continue;
        std::string label = Label(option);
        // With "-o, --output FILE" as the widest label, 17 characters, each label is padded to 19.
        label.resize(width + 2, ' ');
        const std::string first = std::string(indent) + label;
        AppendLines(out, option.help, first, std::string(first.size(), ' '));
    }
}

void AppendCommand(std::string& out, const CommandSpec& command) {
    std::string synopsis;
    AppendLines(synopsis, command.synopsis, "  quorvane-cli ", "  quorvane-cli ");
    out += synopsis;
    AppendLines(out, command.summary, "    ", "    ");
    AppendOptions(out, command.name, "    ");
    AppendLines(out, command.examples, "    例: ", "        ");
}

}  // namespace

std::string HelpText(std::string_view name) {
    std::string help = "使い方:\n";
    bool first = true;
    for (const CommandSpec& command : Commands()) {
        // A name that matches no command is no error here: only the shared options and notes
        // follow.
        if (!name.empty() && command.name != name) continue;
        if (!first) help += '\n';
        AppendCommand(help, command);
        first = false;
    }
    help += "\nどのコマンドにも使えるオプション:\n";
    AppendOptions(help, "*", "  ");
    help += '\n';
    help += kVersionNote;
    help += '\n';
    help += kExitStatuses;
    help += kManual;
    return help;
}

}  // namespace quorvane::cli

/*
 * Describes the command line as two constant tables, one of options and one of commands. An option
 * entry carries a function that checks its value and stores it in Arguments, throwing UsageError
 * for one it refuses; the longer checks are helpers above the table. A command entry points to the
 * function that runs it. The same long name may stand in two entries for different commands, as
 * facts and format do, so an option must be looked up by name and command together.
 */
#include "cli/command_table.h"

#include <array>

#include "cli/commands.h"
#include "cli/usage.h"
#include "core/errors.h"
#include "core/name_pattern.h"
#include "report/fact_names.h"

namespace quorvane::cli {
namespace {

// The short names of the version facts, beside the names JSON gives them.
constexpr std::array<std::pair<Fact, std::string_view>, 2> kFactShortNames = {{
    {kProductVersionFact, "product"},
    {kFileVersionFact, "file"},
}};

// "time, size, product (product_version), file (file_version)".
std::string FactChoices() {
    std::string choices;
    for (const auto& [fact, name] : kFactNames) {
        if (!choices.empty()) choices += ", ";
        std::string_view shortName;
        // A fact with no short name leaves shortName empty and is listed by its JSON name alone.
        for (const auto& [shortFact, alias] : kFactShortNames)
            if (shortFact == fact) shortName = alias;
        choices += shortName.empty() ? std::string(name)
                                     : std::string(shortName) + " (" + std::string(name) + ")";
    }
    return choices;
}

// "all", or a list such as "time,size" or "product_version,file,content", by
// either name of a fact.
std::uint8_t ParseFacts(const std::string& list) {
    // Matches only the whole text; inside a list the word is looked up like any other name.
    if (list == "all") return kEveryFact;
    std::uint8_t facts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // For "time,file" the first comma is at 4 and gives "time"; then start is 5, no comma is
        // found, and the huge count is clamped by substr to the rest, "file". After a trailing
        // comma start equals the size, which substr still accepts, giving an empty name.
        const std::string_view name = std::string_view(list).substr(start, comma - start);
        std::uint8_t fact = 0;
        for (const auto& [flag, factName] : kFactNames)
            if (name == factName) fact = flag;
        for (const auto& [flag, shortName] : kFactShortNames)
            if (name == shortName) fact = flag;
        // Zero means that neither table knew the name, so no fact may have the flag 0.
        if (fact == 0)
            throw UsageError("--facts に使えるのは all か " + FactChoices() +
                             " の並びです: " + list);
        // Naming a fact twice, or by both its names, changes nothing.
        facts |= fact;
        if (comma == std::string::npos) return facts;
        start = comma + 1;
    }
}

// A pattern of --include or --exclude, checked as it is given, so that one
// written wrong is a mistake in the command line.
std::string Pattern(const std::string& text) {
    try {
        // Built only so that its constructor checks the text; the text itself is what is kept, and
        // the filter is made from it later.
        NamePattern pattern(text);
    } catch (const PatternError& e) {
        throw UsageError(std::string(e.what()) + ": " + e.reason());
    }
    return text;
}

// Shared by the compare and info entries. It reads args.command, which must be set before the
// options are applied, or csv is refused even for compare.
void ApplyFormat(Arguments& args, const std::string& value) {
    if (value == "text")
        args.format = Format::Text;
    else if (value == "json")
        args.format = Format::Json;
    else if (value == "csv" && args.command == "compare")
        args.format = Format::Csv;
    else if (value == "csv")
        throw UsageError("--format csv は compare だけのものです");
    else
        throw UsageError("--format は text, json か csv です: " + value);
}

void ApplyEncoding(Arguments& args, const std::string& value) {
    if (value == "utf-8")
        args.encoding = TextEncoding::Utf8;
    else if (value == "cp932")
        args.encoding = TextEncoding::CodePage932;
    else
        throw UsageError("--encoding は utf-8 か cp932 です: " + value);
}

// Values stand in the order of the OptionSpec fields. The lambdas capture nothing, since only then
// do they convert to the plain pointer apply. Only include and exclude set the last field,
// repeatable.
constexpr OptionSpec kOptions[] = {
    {'o', "output", "FILE", "compare",
     "比較結果を FILE だけに書く (行末 CR LF;\n"
     "- は標準出力)",
     [](Arguments& args, const std::string& value) { args.output = value; }},
    {0, "data", "FILE", "compare", "ﾃﾞｰﾀﾌｧｲﾙ FILE の記録を DIR_B と比較する",
     [](Arguments& args, const std::string& value) { args.data = value; }},
    {0, "same-names-only", "", "compare",
     "両方にある同名ﾌｧｲﾙだけを比べ、片方にだけある\n"
     "ﾌｧｲﾙは報告しない (ウィンドウと同じ報告)",
     [](Arguments& args, const std::string&) { args.sameNamesOnly = true; }},
    {'u', "unmatched", "", "compare",
     "何もしない: 片方にだけあるﾌｧｲﾙは既定で報告する\n"
     "(以前のスクリプトのために残してある)",
     [](Arguments& args, const std::string&) { args.unmatched = true; }},
    {'r', "recursive", "", "compare save", "サブディレクトリも (名前は / 区切りの相対パス)",
     [](Arguments& args, const std::string&) { args.recursive = true; }},
    {0, "include", "GLOB", "compare save",
     "GLOB に合うﾌｧｲﾙだけを対象にする (繰り返せる;\n"
     "名前と -r では相対パスに当てる: * ? [...])",
     [](Arguments& args, const std::string& value) { args.include.push_back(Pattern(value)); },
     true},
    {0, "exclude", "GLOB", "compare save",
     "GLOB に合うﾌｧｲﾙを除き、合うフォルダには入らない\n"
     "(繰り返せる; --include より優先)",
     [](Arguments& args, const std::string& value) { args.exclude.push_back(Pattern(value)); },
     true},
    {0, "ignore-case", "", "compare save",
     "名前の大文字・小文字を区別しない: パターンにも、\n"
     "A と B の名前の対応にも (B が FAT, exFAT, SMB\n"
     "のとき; Windows では常に区別しない)",
     [](Arguments& args, const std::string&) { args.ignoreCase = true; }},
    {0, "facts", "LIST", "compare",
     "比較する項目を , 区切りで (既定は\n"
     "time,size,product,file): time, size,\n"
     "product (product_version),\n"
     "file (file_version), content (内容: SHA-256);\n"
     "all はそのすべて。SHA-256 を記録したﾃﾞｰﾀﾌｧｲﾙ\n"
     "では既定で content も",
     [](Arguments& args, const std::string& value) { args.facts = ParseFacts(value); }},
    {0, "facts", "LIST", "save",
     "all (または content を含む並び) で各ﾌｧｲﾙの\n"
     "内容の SHA-256 も記録する (time,size,product,file\n"
     "はいつも記録する)",
     [](Arguments& args, const std::string& value) {
         const std::uint8_t facts = ParseFacts(value);
         // The masked value equals kDefaultFacts only when none of its bits is missing; further
         // bits do no harm. So "all" passes, while "time,content" is refused for want of the size,
         // before args is touched.
         if ((facts & kDefaultFacts) != kDefaultFacts)
             throw UsageError("save はいつも time,size,product,file を記録します: " + value);
         args.facts = facts;
     }},
    {0, "list-same", "", "compare",
     "同じと判定したﾌｧｲﾙもその項目とともに一覧に\n"
     "する (--format json か csv; 監査の記録用)",
     [](Arguments& args, const std::string&) { args.listSame = true; }},
    {0, "format", "FORMAT", "compare",
     "text (既定)、json (サイズは数値、日時は\n"
     "ISO 8601 も) または csv (表計算用;\n"
     "UTF-8 BOM 付き、行末 CR LF)",
     ApplyFormat},
    {0, "format", "FORMAT", "info", "text (既定) または json (ファイルごとの配列)", ApplyFormat},
    {0, "encoding", "ENCODING", "compare info",
     "テキストの報告の文字コード: utf-8 (既定) または\n"
     "cp932 (Windows PowerShell 5.1 用; JSON と CSV\n"
     "はいつも UTF-8)",
     ApplyEncoding},
    {0, "first", "", "info",
     "バージョン情報を最初の言語・コードページ\n"
     "だけで探す",
     [](Arguments& args, const std::string&) { args.firstTranslationOnly = true; }},
    {'q', "quiet", "", "compare save info", "何も表示しない (終了コードだけ)",
     [](Arguments& args, const std::string&) { args.quiet = true; }},
    {'h', "help", "", "*", "この説明 (コマンドの後ではそのコマンドの説明)",
     [](Arguments& args, const std::string&) { args.help = true; }},
    {0, "version", "", "*", "バージョン",
     [](Arguments& args, const std::string&) { args.version = true; }},
};

// These names are the words the option entries list as their commands, and ApplyFormat tests for
// one too, so a rename must reach all three places.
constexpr CommandSpec kCommands[] = {
    {"compare",
     "compare [オプション] DIR_A DIR_B\n"
     "compare [オプション] --data FILE DIR_B",
     "2つのディレクトリ (または Aディレクトリ情報とディレクトリB) を比較する",
     "quorvane-cli compare -r --facts size,file release installed\n"
     "quorvane-cli compare -r --facts all release installed\n"
     "quorvane-cli compare -r --exclude '*.pdb' --exclude logs old new\n"
     "quorvane-cli compare --same-names-only release installed\n"
     "quorvane-cli compare --format json -o report.json release installed\n"
     "quorvane-cli compare --format csv -o report.csv release installed",
     RunCompare},
    {"save", "save [オプション] DIR_A FILE [NAME ...]",
     "DIR_A のファイル (NAME があればそれだけ) の情報を FILE に保存する",
     "quorvane-cli save -r release release.dat\n"
     "quorvane-cli save -r --facts all release release.dat\n"
     "quorvane-cli save -r --include '*.dll' --include '*.exe' old old.dat",
     RunSave},
    {"info", "info [オプション] FILE ...", "ファイルのバージョン情報・日付・サイズ",
     "quorvane-cli info --format json installed/*.dll", RunInfo},
};

}  // namespace

bool OptionSpec::takenBy(std::string_view command) const {
    if (commands == "*") return true;
    for (std::size_t start = 0; start < commands.size();) {
        // In "compare save" the first blank is at 7, giving "compare"; start becomes 8, and the
        // missing next blank is clamped to the size 12, giving "save". Unclamped, npos + 1 would
        // wrap to 0 and the loop would start over without end.
        const std::size_t blank = std::min(commands.find(' ', start), commands.size());
        // Whole words are compared, so "comp" does not match "compare". An empty command, the tool
        // called without one, is taken only by "*" entries.
        if (!command.empty() && commands.substr(start, blank - start) == command) return true;
        start = blank + 1;
    }
    return false;
}

// The spans view static tables, so they and pointers into them stay valid throughout the run.
std::span<const OptionSpec> Options() { return kOptions; }
std::span<const CommandSpec> Commands() { return kCommands; }

const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace quorvane::cli

#include <memory>

#include "cli/commands.h"
#include "cli/usage.h"
#include "core/comparison.h"
#include "core/data_file_reader.h"
#include "core/errors.h"
#include "datafile/data_file_format.h"
#include "platform/atomic_file.h"
#include "report/csv_report.h"
#include "report/json_report.h"
#include "report/saved_report.h"
#include "report/text_report.h"

namespace quorvane::cli {
namespace {

// Saves a report file whole or not at all.
void Save(const std::string& path, const std::string& text) {
    if (const SystemError error = ReplaceFileContents(path, text))
        throw QuorvaneError(kCannotSaveMessage, path, error.reason());
}

// The options of a JSON report, with "list_same" where it was asked for.
nlohmann::ordered_json ListSame(nlohmann::ordered_json options, bool listSame) {
    if (listSame) options["list_same"] = true;
    return options;
}

nlohmann::ordered_json PatternsAsJson(const std::vector<std::string>& patterns) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& pattern : patterns) list.push_back(BytesAsJson(pattern));
    return list;
}

// A B that holds none of A's names, in a report of same-named files alone,
// would pass for a clean run: a half-copied or empty folder, a wrong path.
void WarnOfNoSameNames(const Arguments& args, const ComparisonCounts& counts, Session& session) {
    if (!args.sameNamesOnly || counts.filesOfA == 0 || counts.sameName > 0) return;
    const std::string& a = args.data ? *args.data : args.positional[0];
    session.printError("警告: " + args.positional.back() + " には " + a +
                       " のﾌｧｲﾙと同じ名前のﾌｧｲﾙがひとつもありません");
}

}  // namespace

int RunCompare(const Arguments& args, Session& session) {
    const std::size_t wanted = args.data ? 1 : 2;
    if (args.positional.size() != wanted) throw UsageError("引数の数が違います");
    if (args.unmatched && args.sameNamesOnly)
        throw UsageError("-u と --same-names-only は一緒に使えません");
    const bool json = args.format == Format::Json;
    const bool csv = args.format == Format::Csv;
    // The text report is the window's, which lists only what differs.
    if (args.listSame && !json && !csv)
        throw UsageError("--list-same は --format json か csv と使います");

    Comparison comparison;
    ComparisonOptions options;
    options.recursive = args.recursive;
    // Files on one side only are a difference, as diff -rq has it; the window's
    // report, of same-named files alone, is asked for.
    options.unmatched = !args.sameNamesOnly;
    options.filter = NameFilter(args.include, args.exclude, args.ignoreCase);
    options.ignoreCase = args.ignoreCase;
    options.facts = args.facts;
    options.reportSame = args.listSame;
    // Their rows show every fact of a pair, not only those that differ.
    options.readAllVersions = json || csv;
    options.hashesShown = json || csv;
    comparison.setOptions(options);

    // A report file is written only for a comparison that ran to its end,
    // and the report goes there alone, not to standard output as well (where
    // cron and CI would keep it twice), even what a stopped comparison found;
    // "-o -" writes the saved form on standard output instead.
    const bool toOutput = args.output && *args.output == "-";
    const bool toFile = args.output && !toOutput;
    if (toOutput) session.endReportLinesWithCrLf();
    if (toFile) session.setQuiet(true);
    session.setTextEncoding(args.encoding);
    TextReportSink lines(session.report());
    std::unique_ptr<JsonReportSink> document;
    std::unique_ptr<CsvReportSink> table;
    if (json) {
        const auto side = [](const char* kind, const std::string& path) {
            return nlohmann::ordered_json{{kind, BytesAsJson(path)}};
        };
        document = std::make_unique<JsonReportSink>(
            args.data ? side("data_file", *args.data) : side("directory", args.positional[0]),
            side("directory", args.positional.back()),
            ListSame(nlohmann::ordered_json{{"recursive", args.recursive},
                                            {"unmatched", options.unmatched},
                                            {"facts", nullptr},  // as the comparison starts
                                            {"include", PatternsAsJson(args.include)},
                                            {"exclude", PatternsAsJson(args.exclude)},
                                            {"ignore_case", args.ignoreCase}},
                     args.listSame));
        comparison.setSink(document.get());
    } else if (csv) {
        table = std::make_unique<CsvReportSink>();
        comparison.setSink(table.get());
    } else {
        comparison.setSink(&lines);
    }
    if (session.progress().enabled())
        comparison.setProgress([&session](std::size_t done, std::size_t total) {
            session.progress().update(done, total);
        });

    if (args.data) {
        const DataFileContents contents = ReadDataFile(*args.data);
        // A file cut to nothing is no record of an empty directory: a script must hear of it.
        if (contents.header != DataFileHeader::Present)
            throw QuorvaneError(std::string(kWrongHeaderMessage), *args.data);
        comparison.compare(ComparedSides::RecordsAgainst(contents.entryLines, args.positional[0],
                                                         contents.layout));
    } else {
        comparison.compare(ComparedSides::Directories(args.positional[0], args.positional[1]));
    }

    session.progress().clear();
    if (json || csv) {
        const std::string text = json ? document->text() : table->text();
        if (toFile) Save(*args.output, text);
        session.write(text);
        // The table is UTF-8 throughout, where the text report keeps such bytes.
        if (csv)
            for (const std::string& name : table->mendedRows())
                session.printError(name +
                                   ": UTF-8 でない文字を CSV では U+FFFD (\uFFFD) で示します");
    } else {
        if (toFile) Save(*args.output, session.encoded(ReportText(session.report())));
        session.showReport();
        session.tellReplacedCharacters();
    }
    WarnOfNoSameNames(args, comparison.counts(), session);
    if (session.tellUnreadable(comparison.unreadableFiles)) return kExitError;
    const ComparisonCounts& counts = comparison.counts();
    const bool unmatched = counts.onlyInA + counts.onlyInB > 0;
    return counts.differing > 0 || unmatched ? kExitDifferent : kExitSame;
}

}  // namespace quorvane::cli

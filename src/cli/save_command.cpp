#include <set>

#include "cli/commands.h"
#include "cli/usage.h"
#include "core/data_file_recorder.h"
#include "core/data_file_writer.h"
#include "core/directory_walk.h"
#include "core/errors.h"
#include "core/lookup_errors.h"
#include "platform/file_handle.h"
#include "platform/paths.h"
#include "report/saved_report.h"

namespace quorvane::cli {
namespace {

// Why a NAME given to be saved was not among the files listed in DIR_A.
std::string WhyNotFound(const std::string& directoryA, const std::string& name, bool recursive,
                        const NameFilter& filter) {
    if (const SystemError error = CheckRegularFile(JoinPath(directoryA, name)))
        return error.reason();
    if (!filter.takesPath(name)) return "--include か --exclude で対象から外れています";
    if (!recursive && name.find('/') != std::string::npos)
        return "サブディレクトリのファイルは -r を付けて保存します";
    return "ディレクトリの一覧にこの名前はありません";
}

}  // namespace

int RunSave(const Arguments& args, Session& session) {
    if (args.positional.size() < 2) throw UsageError("引数の数が違います");
    const std::string& directoryA = args.positional[0];
    const std::string& dataFile = args.positional[1];
    std::set<std::string, std::less<>> wanted(args.positional.begin() + 2, args.positional.end());
    const bool everyFile = wanted.empty();

    const DirectoryHandle a = OpenComparedDirectory(directoryA, true);
    if (const SystemError error = a.checkEnterable())
        throw DirectoryError(directoryA, error.reason());

    // Every fact is gathered before the data file is written; with -r the
    // records name the files of subfolders by their path from A, "sub/name".
    DataFileRecorder recorder;
    const bool contents = args.facts && (*args.facts & kContentFact);
    recorder.setLayout(contents ? RecordLayout::WithContentHash : RecordLayout::Plain);
    std::vector<std::string> lines;
    const NameFilter filter(args.include, args.exclude, args.ignoreCase);
    WalkFiles(a, args.recursive, filter, [&](const WalkedFile& file) {
        if (!everyFile && wanted.erase(file.relative) == 0) return;
        DataFileRecord record = recorder.recordOf(file.directory, file.name);
        record.name = file.relative;
        for (auto& line : RecordLines(record, recorder.layout())) lines.push_back(std::move(line));
    });
    if (!wanted.empty()) {
        const std::string& name = *wanted.begin();
        throw FileOpenError(JoinPath(directoryA, name),
                            WhyNotFound(directoryA, name, args.recursive, filter));
    }

    if (const SystemError saveError = SaveDataFile(dataFile, lines, recorder.layout()))
        throw QuorvaneError(kCannotSaveMessage, dataFile, saveError.reason());
    // Recorded with the size -1, as the window records them, but told.
    return session.tellUnreadable(recorder.unreadableFiles()) ? kExitError : kExitSame;
}

}  // namespace quorvane::cli

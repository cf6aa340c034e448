#include "cli/commands.h"
#include "cli/json_report.h"
#include "cli/usage.h"
#include "core/comparison_core.h"
#include "core/errors.h"
#include "core/file_info_message.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace quorvane::cli {

int RunInfo(const Arguments& args, Session& session) {
    if (args.positional.empty()) throw UsageError("引数の数が違います", "info");
    const VersionLookup lookup = args.firstTranslationOnly ? VersionLookup::FirstTranslationOnly
                                                           : VersionLookup::WithFallback;
    ComparisonCore core;
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    int status = kExitSame;
    bool first = true;
    for (const std::string& file : args.positional) {
        // A file that cannot be read is shown all the same, with the size -1;
        // one that is no file is reported, and the others are still shown.
        if (const SystemError error = CheckRegularFile(file)) {
            session.printError(Described(FileOpenError(file, error.reason())));
            status = kExitError;
            continue;
        }
        const std::string directory = ParentDirectory(file), name = FileNameOf(file);
        if (args.format == Format::Json) {
            const std::string path = JoinPath(directory, name);
            lookup == VersionLookup::WithFallback ? core.ReadVersionStrings(path)
                                                  : core.ReadVersionStringsFirst(path);
            documents.push_back(FileInformationJson(
                file, name, core.versionStrings, core.FileTimeText(path), core.FileSizeText(path)));
            continue;
        }
        if (!first) session.write("\n");  // an empty line between two files
        session.write(FileInfoMessage(core, directory, name, lookup) + "\n");
        first = false;
    }
    if (args.format == Format::Json && !documents.empty())
        session.write((documents.size() == 1 ? documents[0] : documents).dump(2) + "\n");
    return status;
}

}  // namespace quorvane::cli

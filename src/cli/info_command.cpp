#include "cli/commands.h"
#include "cli/json_report.h"
#include "cli/usage.h"
#include "core/errors.h"
#include "core/file_facts.h"
#include "core/file_info_message.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace quorvane::cli {

int RunInfo(const Arguments& args, Session& session) {
    if (args.positional.empty()) throw UsageError("引数の数が違います");
    const VersionLookup lookup = args.firstTranslationOnly ? VersionLookup::FirstTranslationOnly
                                                           : VersionLookup::WithFallback;
    const bool json = args.format == Format::Json;
    session.setTextEncoding(args.encoding);
    const RegionalSettings settings = RegionalSettings::OfThisUser();
    nlohmann::ordered_json documents = nlohmann::ordered_json::array();
    int status = kExitSame;
    bool first = true;
    for (const std::string& file : args.positional) {
        // A file that cannot be read is shown all the same, with the size -1,
        // and told of. One that is no file, or whose time cannot be converted,
        // is reported where it stands, and the others are still shown.
        try {
            const std::string directory = ParentDirectory(file), name = FileNameOf(file);
            const FilePlace place{directory, name};
            SystemError notRegular;
            const OpenedFile opened = OpenIfRegularIn(directory, name, &notRegular);
            if (notRegular) throw FileOpenError(file, notRegular.reason());
            const FileInformation information = GatherFileFacts(opened, place, settings, lookup);
            if (json) {
                documents.push_back(
                    FileInformationJson(file, name, information.versions, information.facts));
            } else {
                if (!first) session.writeText("\n");  // an empty line between two files
                session.writeText(FileInfoMessage(name, information) + "\n");
                first = false;
            }
            if (!opened.handle.valid()) throw FileOpenError(file, opened.openError.reason());
        } catch (const QuorvaneError& error) {
            session.printError(Described(error));
            status = kExitError;
        }
    }
    // An array of those that could be shown, however many files were asked
    // for, so that a script reads it the same way whatever a glob matched.
    if (json) session.write(documents.dump(2) + "\n");
    session.tellReplacedCharacters();
    return status;
}

}  // namespace quorvane::cli

#include <set>

#include "cli/commands.h"
#include "cli/usage.h"
#include "core/comparison_core.h"
#include "core/errors.h"
#include "core/report_text.h"
#include "datafile/data_file_writer.h"
#include "platform/directory_listing.h"
#include "platform/paths.h"

namespace quorvane::cli {

int RunSave(const Arguments& args, Session&) {
    if (args.positional.size() < 2) throw UsageError("引数の数が違います", "save");
    const std::string& directoryA = args.positional[0];
    const std::string& dataFile = args.positional[1];
    const std::vector<std::string> names(args.positional.begin() + 2, args.positional.end());

    SystemError error;
    const DirectoryHandle a = DirectoryHandle::OpenForListing(directoryA, error);
    if (!a.valid()) throw DirectoryError(directoryA, error.reason());
    if ((error = a.checkEnterable())) throw DirectoryError(directoryA, error.reason());
    const auto listing = DirectoryListing::Read(a, error);
    if (!listing) throw DirectoryError(directoryA, error.reason());

    std::vector<DataFileItem> items;
    std::set<std::string, std::less<>> wanted(names.begin(), names.end());
    for (std::size_t i = 0; i < listing->size(); ++i) {
        if (listing->kind(i) != EntryKind::File) continue;
        const std::string name(listing->name(i));
        const bool checked = names.empty() || wanted.erase(name) > 0;
        items.push_back({name, checked});
    }
    if (!wanted.empty()) throw FileOpenError(JoinPath(directoryA, *wanted.begin()));

    ComparisonCore core;
    const std::vector<std::string> lines = GatherDataFileLines(core, a, items);
    if (const SystemError saveError = SaveDataFile(dataFile, lines))
        throw QuorvaneError(kCannotSaveMessage, dataFile, saveError.reason());
    return kExitSame;
}

}  // namespace quorvane::cli

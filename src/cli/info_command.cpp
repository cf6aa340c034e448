#include "cli/commands.h"
#include "cli/usage.h"
#include "core/comparison_core.h"
#include "core/errors.h"
#include "core/file_info_message.h"
#include "platform/file_handle.h"
#include "platform/paths.h"

namespace quorvane::cli {

int RunInfo(const Arguments& args, Session& session) {
    if (args.positional.size() != 1) throw UsageError("引数の数が違います", "info");
    const std::string& file = args.positional[0];
    // A file that cannot be read is shown all the same, with the size -1.
    if (const SystemError error = CheckRegularFile(file)) throw FileOpenError(file, error.reason());

    ComparisonCore core;
    const std::string message =
        FileInfoMessage(core, ParentDirectory(file), FileNameOf(file),
                        args.firstTranslationOnly ? VersionLookup::FirstTranslationOnly
                                                  : VersionLookup::WithFallback);
    session.output().write(message);
    session.output().write("\n");
    return kExitSame;
}

}  // namespace quorvane::cli

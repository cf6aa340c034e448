// quorvane-cli: the comparisons of quorvane for terminals and scripts.

#include <new>

#include "cli/command_table.h"
#include "cli/usage.h"
#include "core/checked_settings.h"
#include "core/errors.h"
#include "platform/atomic_file.h"
#include "platform/open_file_limit.h"
#include "platform/process_memory.h"
#include "platform/program_arguments.h"

namespace {

using namespace quorvane;
using namespace quorvane::cli;

int Run(const std::vector<std::string>& argv, Session& session) {
    const Arguments args = ParseArguments(argv);
    // Help and the version are shown when asked for, -q or not.
    if (args.help) {
        session.write(HelpText(args.command));
        return kExitSame;
    }
    if (args.version) {
        session.write("quorvane-cli " QUORVANE_VERSION "\n");
        return kExitSame;
    }
    session.setQuiet(args.quiet);
    CheckedEnvironmentSettings();  // a setting the run would not take stops it before it starts
    return FindCommand(args.command)->execute(args, session);
}

}  // namespace

int main(int argc, char** argv) {
    PrepareStandardStreams();
    RemoveUnfinishedSavesOnInterrupt();
    RaiseOpenFileLimit();
    ReturnLargeBuffersToTheSystem();
    Session session;
    int status = kExitError;
    try {
        status = Run(ProgramArguments(argc, argv), session);
    } catch (const UsageError& e) {
        session.printError(e.message);
        WriteToStandardError(std::string(kUsageHint) + "\n");
    } catch (const QuorvaneError& e) {
        // What a stopped comparison found is still shown; no report file is written.
        session.showReport();
        session.printError(Described(e));
    } catch (const std::bad_alloc&) {
        session.report().clear();
        session.printError("メモリが足りません");
    } catch (const std::exception& e) {
        session.printError(e.what());
    }
    if (const SystemError error = session.output().finish()) {
        session.printError("標準出力に書き込めません: " + error.reason());
        return kExitError;
    }
    return status;
}

/*
 * Decides from the state flags alone whether a command may run.
 */
#include "window/commands.h"

namespace quorvane::window {

bool CommandEnabled(Command command, const MainWindowState& state) {
    // Reading is tested first and outranks comparing: with both set, even CancelComparison is
    // refused.
    if (state.reading) return command == Command::Exit;
    switch (command) {
        case Command::None:
            return false;
        case Command::CancelComparison:
            return state.comparing;
        case Command::Exit:
            return true;
        case Command::CloseDataFile:
            return !state.comparing && state.dataFileMode;
        default:
            return !state.comparing;
    }
}

}  // namespace quorvane::window

#pragma once

#include "cli/arguments.h"
#include "cli/session.h"

namespace quorvane::cli {

// Each command writes through the session and gives the exit status; errors
// the core raises propagate to main, which reports them.
int RunCompare(const Arguments& args, Session& session);
int RunSave(const Arguments& args, Session& session);
int RunInfo(const Arguments& args, Session& session);

}  // namespace quorvane::cli

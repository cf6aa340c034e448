#pragma once

#include <string>
#include <string_view>

#include "platform/system_error.h"

namespace quorvane {

// Writes bytes to a new file beside path and puts it in path's place only when
// every byte was written and the file closed cleanly; on any failure, and on
// an interruption, the file at path is left as it was and nothing else stays
// behind. A path that is a link, even a dangling one, is written through to
// the file it names. An existing file that may not be written, or that is no
// regular file, is refused. Gives the system's reason on failure.
SystemError ReplaceFileContents(const std::string& path, std::string_view bytes);

// For a program that lets SIGINT, SIGTERM and SIGHUP end it: a save under way
// when one arrives removes what it had written before the program ends. (Most
// saves leave nothing to remove anyway: their file has no name until it is
// complete.)
void RemoveUnfinishedSavesOnInterrupt();

}  // namespace quorvane

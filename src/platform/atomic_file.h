#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Writes bytes to a new file beside path and renames it over path only when
// every byte was written and the file closed cleanly. On any failure the file
// at path is left as it was and the temporary file is removed. A path that is
// a link is written through to the file it names. An existing file that may
// not be written, or that is no regular file, is refused.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace quorvane

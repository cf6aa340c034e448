/*
 * Changes the environment, not the program's own locale, which is C again on return.
 */
#include "platform/window_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace quorvane {

void UseUtf8WhereTheLocaleIsPlainC() {
    const char* all = std::getenv("LC_ALL");
    if (all && *all) return;
    const char* chosen = std::setlocale(LC_CTYPE, "");
    // Copied before the next setlocale can overwrite it; null means the named locale cannot be
    // used.
    const std::string ctype = chosen ? chosen : "C";
    std::setlocale(LC_CTYPE, "C");
    if (ctype == "C" || ctype == "POSIX") setenv("LC_CTYPE", "C.UTF-8", 1);
}

}  // namespace quorvane

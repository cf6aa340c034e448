#pragma once

#include <string>

namespace quorvane {

// A data file holds one field a line, so a CR or LF inside a field (a version
// string holding a line break, a file name holding one) would shift every later
// record. Fields are written, and compared against, with each one as a blank.
inline std::string WithoutLineBreaks(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace quorvane

#include "cli/session.h"

#include "core/report_lines.h"

namespace quorvane::cli {

void Session::showReport() {
    progress_.clear();
    for (const auto& line : report_) {
        output_.write(line);
        output_.write("\n");
    }
    report_.clear();
}

void Session::printError(const std::string& message) {
    progress_.clear();
    output_.flush();
    // A name in a message is as unable to drive the terminal as one in a report.
    WriteToStandardError("quorvane-cli: " + WithoutControlCharacters(message) + "\n");
}

}  // namespace quorvane::cli

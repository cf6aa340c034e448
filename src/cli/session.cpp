#include "cli/session.h"

#include "report/text_report.h"

namespace quorvane::cli {

std::string Described(const QuorvaneError& error) {
    std::string text = error.subject().empty() ? "" : error.subject() + ": ";
    text += error.what();
    if (!error.reason().empty()) text += ": " + error.reason();
    return text;
}

void Session::write(std::string_view text) {
    if (!quiet_) output_.write(text);
}

void Session::showReport() {
    progress_.clear();
    for (const auto& line : report_) {
        write(line);
        write(reportLineEnd_);
    }
    report_.clear();
}

bool Session::tellUnreadable(const std::vector<UnreadableFile>& files) {
    for (const auto& file : files) printError(Described(FileOpenError(file.path, file.reason)));
    return !files.empty();
}

void Session::printError(const std::string& message) {
    progress_.clear();
    output_.flush();
    // A name in a message is as unable to drive the terminal as one in a report.
    WriteToStandardError("quorvane-cli: " + WithoutControlCharacters(message) + "\n");
}

}  // namespace quorvane::cli

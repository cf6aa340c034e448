/*
 * Sends a run's report to standard output and its errors to standard error. Report lines gathered
 * during a comparison pass through writeText, which converts them unless the encoding is UTF-8 or
 * a console receives them. A conversion can set replaced_, so tellReplacedCharacters belongs after
 * showReport.
 */
#include "cli/session.h"

#include "core/report_lines.h"
#include "platform/text_encoding.h"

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

std::string Session::encoded(std::string_view text) {
    if (encoding_ == TextEncoding::Utf8) return std::string(text);
    return CodePage932FromUtf8(text, replaced_);
}

void Session::writeText(std::string_view text) {
    if (quiet_) return;
    if (encoding_ == TextEncoding::Utf8 || StandardOutputIsConsole())
        output_.write(text);
    else
        output_.write(encoded(text));
}

void Session::tellReplacedCharacters() {
    if (replaced_) printError("cp932 にない文字を ? で書きました");
    replaced_ = false;
}

void Session::showReport() {
    progress_.clear();
    for (const auto& line : report_) {
        writeText(line);
        writeText(reportLineEnd_);
    }
    // Emptying the report makes a second call write nothing.
    report_.clear();
}

bool Session::tellUnreadable(const std::vector<UnreadableFile>& files) {
    for (const auto& file : files) printError(Described(FileOpenError(file.path, file.reason)));
    return !files.empty();
}

void Session::printError(const std::string& message) {
    progress_.clear();
    // Report text already written goes out before the message, which keeps their order where both
    // streams reach one terminal.
    output_.flush();
    // A name in a message is as unable to drive the terminal as one in a report.
    WriteToStandardError("quorvane-cli: " + WithoutControlCharacters(message) + "\n");
}

}  // namespace quorvane::cli

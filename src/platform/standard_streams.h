#pragma once

#include <string>
#include <string_view>

#include "platform/system_error.h"

namespace quorvane {

// Sees that standard input, output and error are open before the program
// opens anything, so that no file it opens can take their place; a stream
// that was closed is remembered as such.
void PrepareStandardStreams();

bool StandardErrorIsTerminal();

// Whether standard output is a Windows console, which is written in UTF-16
// and shows every character whatever encoding the program was asked for;
// never on Linux, where a terminal takes the bytes as they are written.
bool StandardOutputIsConsole();

// Standard output, with every write checked. Writes are gathered and passed
// on in large pieces; the first failure is kept and ends all writing.
class StandardOutput {
  public:
    void write(std::string_view bytes);
    // Passes on what was gathered.
    void flush();
    // Flushes and closes standard output; the first failure of any write, or
    // of the close, or none.
    SystemError finish();
    SystemError error() const { return error_; }

  private:
    static constexpr std::size_t kPassOnAt = 1 << 16;

    // What each system does: writes the gathered bytes out (all of them, or,
    // unless all is asked, as many as it passes on now) and drops them from
    // pending; the first failure.
    static SystemError passOn(std::string& pending, bool all);
    // Closes standard output after the last write.
    static SystemError close(bool wroteAnything);

    std::string pending_;
    SystemError error_;
    bool wroteAnything_ = false;
};

// Writes a whole text to standard error at once; failures there have nowhere
// to be reported.
void WriteToStandardError(std::string_view text);

}  // namespace quorvane

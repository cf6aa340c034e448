#include "platform/standard_streams.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

bool g_outputWasClosed = false;

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// The bytes up to the last whole UTF-8 character.
std::size_t WholeCharacters(std::string_view bytes) {
    std::size_t end = bytes.size();
    std::size_t back = 0;
    while (back < 4 && back < end &&
           (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < end) {
        const auto lead = static_cast<unsigned char>(bytes[end - 1 - back]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > back + 1) return end - 1 - back;
    }
    return end;
}

// Writes bytes to a standard handle: UTF-16 to a console, so that it shows
// Japanese whatever its code page, the bytes themselves to a file or pipe.
SystemError WriteAll(HANDLE handle, std::string_view bytes) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return SystemError(ERROR_INVALID_HANDLE);
    if (IsConsole(handle)) {
        const std::wstring wide = win32::Wide(bytes);
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
            return SystemError::Last();
        return {};
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return SystemError::Last();
        if (written == 0) return SystemError(ERROR_WRITE_FAULT);
        bytes.remove_prefix(written);
    }
    return {};
}

}  // namespace

void PrepareStandardStreams() {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    g_outputWasClosed = output == nullptr || output == INVALID_HANDLE_VALUE;
}

bool StandardErrorIsTerminal() { return IsConsole(GetStdHandle(STD_ERROR_HANDLE)); }

bool StandardOutputIsConsole() { return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE)); }

SystemError StandardOutput::passOn(std::string& pending, bool all) {
    if (g_outputWasClosed) return SystemError(ERROR_INVALID_HANDLE);
    // A character cut at the end waits for its rest, so that a console shows
    // it whole; the last write passes on whatever is left.
    const std::size_t whole = all ? pending.size() : WholeCharacters(pending);
    const SystemError error =
        WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), std::string_view(pending).substr(0, whole));
    pending.erase(0, whole);
    return error;
}

SystemError StandardOutput::close(bool wroteAnything) {
    if (g_outputWasClosed && wroteAnything) return SystemError(ERROR_INVALID_HANDLE);
    return {};
}

void WriteToStandardError(std::string_view text) {
    (void)WriteAll(GetStdHandle(STD_ERROR_HANDLE), text);
}

}  // namespace quorvane

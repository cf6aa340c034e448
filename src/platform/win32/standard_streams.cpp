#include "platform/standard_streams.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

constexpr std::size_t kPassOnAt = 1 << 16;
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

void StandardOutput::write(std::string_view bytes) {
    if (error_ || bytes.empty()) return;
    wroteAnything_ = true;
    pending_.append(bytes);
    if (pending_.size() >= kPassOnAt) flush();
}

void StandardOutput::flush() {
    if (error_ || pending_.empty()) return;
    if (g_outputWasClosed) {
        error_ = SystemError(ERROR_INVALID_HANDLE);
        return;
    }
    // A character cut at the end waits for its rest, so that a console shows it whole.
    const std::size_t whole = WholeCharacters(pending_);
    error_ = WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
}

SystemError StandardOutput::finish() {
    flush();
    if (!error_ && !pending_.empty()) error_ = WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), pending_);
    if (error_) return error_;
    if (g_outputWasClosed && wroteAnything_) return SystemError(ERROR_INVALID_HANDLE);
    return {};
}

void WriteToStandardError(std::string_view text) {
    (void)WriteAll(GetStdHandle(STD_ERROR_HANDLE), text);
}

}  // namespace quorvane

// What the test support needs of Windows (run under Wine here).

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/system_error.h"
#include "platform/wide_text.h"
#include "system_support.h"
#include "test_support.h"

namespace quorvane::test {
namespace {

// An argument without blanks or quotes goes through unchanged; an empty one becomes a pair of
// quotes, as it would otherwise vanish from the command line.
std::wstring Quoted(const std::wstring& argument) {
    // The quoting the C runtime's command-line parser undoes.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them. Before a quote, n of them become 2n
        // + 1, the last one escaping the quote: one backslash and a quote turn into three
        // backslashes and a quote.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// The environment block of this process, with the given variables set.
std::wstring EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::wstring> variables;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        // The block is a run of NUL-terminated entries, ended by an empty one.
        for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1)
            variables.emplace_back(entry);
        FreeEnvironmentStringsW(block);
    }
    for (const auto& [name, value] : changes) {
        const std::wstring key = win32::Wide(name) + L"=";
        std::erase_if(variables, [&key](const std::wstring& v) {
            // Windows compares variable names without regard to case, so setting PATH replaces an
            // inherited Path. The "=" belongs to the comparison, which keeps PATH from matching
            // PATHEXT.
            return _wcsnicmp(v.c_str(), key.c_str(), key.size()) == 0;
        });
        variables.push_back(key + win32::Wide(value));
    }
    std::wstring result;
    for (const auto& v : variables) result += v + L'\0';
    // The extra NUL is the empty entry that ends the block.
    return result + L'\0';
}

HANDLE InheritableFile(const std::wstring& path) {
    // A child gets only handles marked inheritable, even when CreateProcessW is told to pass
    // handles on. The caller owns the handle and closes it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void MakeVerbatimFolders(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    const std::size_t separator = folder.rfind(L'\\');
    // For \\?\C:\a\b the last separator is at index 8, so \\?\C:\a is made first; there it is at
    // index 6, which ends the recursion before the bare drive.
    if (separator != std::wstring::npos && separator > 7)  // beyond "\\?\C:\"
        MakeVerbatimFolders(folder.substr(0, separator));
    // A folder that came into being since the check above is accepted, as when another process
    // makes the same one.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot make " + win32::Utf8(folder));
}

// Empties the folder from the bottom up, then removes it. Failures are passed over, so what cannot
// be deleted stays, together with the folders above it.
void RemoveVerbatim(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Following these two entries would lead back into the same folder or up into its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // Windows refuses to delete what is marked read-only, so the mark goes first.
            SetFileAttributesW(path.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW(path.c_str());
            else if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                RemoveDirectoryW(path.c_str());  // the link, not what it leads to
            else
                RemoveVerbatim(path);
        } while (FindNextFileW(search, &found));
        // The search handle keeps the folder in use, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

// Unlike on POSIX, a missing file and a missing folder have codes of their own here, and so
// reasons of their own.
std::string Reason(Failure failure) {
    switch (failure) {
        case Failure::NoSuchFile:
            return SystemError(ERROR_FILE_NOT_FOUND).reason();
        case Failure::NoSuchFolder:
            return SystemError(ERROR_PATH_NOT_FOUND).reason();
        case Failure::NotAFolder:
            return SystemError(ERROR_DIRECTORY).reason();
        case Failure::AccessDenied:
            return SystemError(ERROR_ACCESS_DENIED).reason();
    }
    return {};
}

std::filesystem::path FsPath(const std::string& utf8) {
    // A path built from narrow text would be read in the process's code page, which garbles UTF-8;
    // going through wide text avoids that.
    return std::filesystem::path(win32::Wide(utf8));
}
std::string Utf8Path(const std::filesystem::path& path) { return win32::Utf8(path.wstring()); }

std::string MakeTemporaryFolder() {
    wchar_t base[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, base);
    // Shared by all calls in the process, so two threads get different numbers; the process ID in
    // the name keeps programs running side by side apart.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring folder = std::wstring(base, length) + L"quorvane-test-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(counter++);
        // Creation itself is the test for a free name, since it fails when the folder exists.
        // Leftovers of an earlier process with the same ID are skipped, as the counter moves on
        // with each attempt.
        if (CreateDirectoryW(folder.c_str(), nullptr)) return win32::Utf8(folder);
    }
    throw std::runtime_error("no temporary folder");
}

void MakeRemovable(const std::string& path) {
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(FsPath(path), ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        const DWORD attributes = GetFileAttributesW(it->path().c_str());
        // Only the read-only mark is taken away, as it alone bars deletion here; the other
        // attributes are put back as they were.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(it->path().c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Shared as a file stream shares it: a test may rewrite a file that the
    // code under test holds open for reading.
    const HANDLE file = CreateFileW(win32::VerbatimPath(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    // CREATE_ALWAYS has already left an empty file, so empty input needs no write. Otherwise a
    // short write counts as a failure too.
    const bool wrote =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    // The handle is closed before the throw, so a failed write does not leak it.
    CloseHandle(file);
    if (!wrote) throw std::runtime_error("cannot write " + path);
}

void MakeFolders(const std::string& path) { MakeVerbatimFolders(win32::VerbatimPath(path)); }

void RemoveFolder(const std::string& path) { RemoveVerbatim(win32::VerbatimPath(path)); }

// _putenv_s removes a variable given an empty value, so null and "" come to the same here, unlike
// on POSIX.
void SetVariable(const char* name, const char* value) { _putenv_s(name, value ? value : ""); }

void ReadTimeZone() { _tzset(); }

void SetLastWrite(const std::string& path, std::int64_t seconds) {
    // The backup flag is what lets CreateFileW open a folder as well as a file, and the right to
    // write attributes is enough for setting times.
    const HANDLE file = CreateFileW(win32::VerbatimPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
    // FILETIME counts steps of 100 ns from 1601, ten million to a second. Second 0 of 1970 gives
    // 0x019DB1DED53E8000, split below into low 0xD53E8000 and high 0x019DB1DE.
    const std::int64_t ticks = seconds * 10000000 + 116444736000000000LL;
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const bool set = SetFileTime(file, nullptr, &time, &time);
    CloseHandle(file);
    if (!set) throw std::runtime_error("SetFileTime failed for " + path);
}

// Options that cannot be honoured here are refused rather than ignored, so a test cannot pass
// without the condition it asked for.
ProgramResult RunProgram(std::vector<std::string> argv, const ProgramOptions& options) {
    if (options.output != Output::Captured || options.withoutRoot || options.memoryLimit ||
        options.openFileLimit)
        throw std::runtime_error("only captured output is run on Windows");
    std::wstring commandLine;
    // Windows passes one string, not a list: a.exe and x y become a.exe "x y". Quoted never
    // returns an empty string, so an empty commandLine means the first argument.
    for (const auto& argument : argv)
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(win32::Wide(argument));
    // Output goes to files, which Wine serves more readily than pipes.
    const TempDir folder;
    const std::wstring outPath = win32::Wide(folder.path()) + L"\\out";
    const std::wstring errPath = win32::Wide(folder.path()) + L"\\err";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    // Without this flag the three handles set below would be ignored.
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = InheritableFile(outPath);
    start.hStdError = InheritableFile(errPath);
    std::wstring environment = EnvironmentWith(options.environment);
    const std::wstring workingDirectory = win32::Wide(options.workingDirectory);
    PROCESS_INFORMATION process{};
    // Wine, busy with the other test programs beside it, now and then fails a start that
    // succeeds a moment later; a program that cannot start at all still fails the test.
    bool started = false;
    SystemError reason;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        // The pauses grow from 200 to 800 ms, two seconds in all before the last attempt has
        // failed.
        if (attempt > 0) Sleep(200 * attempt);
        // commandLine must be writable, as CreateProcessW may change it in place. The Unicode flag
        // goes with the wide environment block, which would otherwise be read as narrow text.
        started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                 CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                                 workingDirectory.empty() ? nullptr : workingDirectory.c_str(),
                                 &start, &process);
        // The error is taken at once, before another call such as CloseHandle can replace it; the
        // last attempt's reason is the one reported.
        if (!started) reason = SystemError::Last();
    }
    // The program holds inherited copies, so these are closed whether or not it started, and
    // before the throw.
    CloseHandle(start.hStdOutput);
    CloseHandle(start.hStdError);
    if (!started) throw std::runtime_error("cannot start " + argv[0] + ": " + reason.reason());
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    ProgramResult result;
    // A crash shows as a negative number: the access violation code 0xC0000005 becomes
    // -1073741819.
    result.exit = static_cast<int>(code);
    result.out = ReadFile(win32::Utf8(outPath));
    result.err = ReadFile(win32::Utf8(errPath));
    return result;
}

bool BuiltWithAddressSanitizer() { return false; }

}  // namespace quorvane::test

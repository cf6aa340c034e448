#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// The SHA-256 of "abc" and of "abd", as sha256sum gives them: the contents the
// tests write where files of the same size differ by one byte.
inline constexpr const char* kSha256OfAbc =
    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
inline constexpr const char* kSha256OfAbd =
    "a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9";

// A directory under the system's temporary folder, removed with everything in
// it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path()/relative, with the directories on the way made.
    std::string make(const std::string& relative) const;
    std::string write(const std::string& relative, const std::string& bytes) const;
    // A file written as write does, last written 2002-01-29 at hour:05:08 in
    // the time zone in force: the date every fixture of the tests carries.
    std::string writeDated(const std::string& relative, const std::string& bytes,
                           int hour = 9) const;
    // A fixture (a file of tests/fixtures) copied to relative, dated the same.
    std::string copyDated(const std::string& fixture, const std::string& relative,
                          int hour = 9) const;
    std::string mkdir(const std::string& relative) const;

  private:
    std::string path_;
};

// A test parameter's description as a name a test may have: every character
// but letters and digits becomes "_".
std::string ParamName(const char* description);

// A path of the tests, which are UTF-8 like the program's, as the file system
// library takes it (on Windows it would read a plain string in the ANSI code
// page), and back.
std::filesystem::path FsPath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::string Fixture(const std::string& name);  // a file of tests/fixtures
std::string CopyFixture(const std::string& name, const std::string& to);

// The failures tests provoke, in the system's own words ("No such file or
// directory" on Linux), as the program reports them.
enum class Failure {
    NoSuchFile,    // a missing name in a folder that exists
    NoSuchFolder,  // a name beneath a folder that does not exist
    NotAFolder,    // a file listed as if it were a folder
    AccessDenied,
};
std::string Reason(Failure failure);

// Sets a file's last-write time, given as seconds since the epoch (UTC).
void SetLastWrite(const std::string& path, std::int64_t seconds);
// The same from a local time in the time zone in force.
void SetLocalLastWrite(const std::string& path, int year, int month, int day, int hour, int minute,
                       int second);

// Sets an environment variable for the life of the object, then gives it its
// old value back (or none).
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name_;
    std::string previous_;
    bool hadPrevious_;
};

// Pins the time zone for the life of the object.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz);
    ~ScopedTimeZone();

  private:
    std::optional<ScopedEnvironment> tz_;  // given back before the zone is read again
};

#ifndef _WIN32
// Runs work in a child process that has given up root for nobody, so that file
// permissions apply; gives what work returned. When the tests do not run as
// root, work runs in a child all the same.
std::string RunWithoutRoot(const std::function<std::string()>& work);
#endif

// What a program run by RunProgram did.
struct ProgramResult;

#ifndef _WIN32
// An empty folder on a file system that ignores letter case, as a B on FAT,
// exFAT or an SMB share is: an exFAT image mounted through exfat-fuse (from a
// loop device when the tests run as root, as exfat-fuse then wants a block
// device), unmounted when the object goes. Where it cannot be mounted (no
// exfat-fuse, no /dev/fuse, no loop device), path() is empty and whyNot()
// says why, for the test to skip with.
class CaseInsensitiveFolder {
  public:
    CaseInsensitiveFolder();
    ~CaseInsensitiveFolder();
    CaseInsensitiveFolder(const CaseInsensitiveFolder&) = delete;
    CaseInsensitiveFolder& operator=(const CaseInsensitiveFolder&) = delete;

    const std::string& path() const { return path_; }
    const std::string& whyNot() const { return whyNot_; }

  private:
    TempDir dir_;
    std::string path_;
    std::string loopDevice_;
    std::string whyNot_;
};
#endif

// What a program run by RunProgram did.
struct ProgramResult {
    int exit = -1;    // -1 when it did not exit normally
    int signal = 0;   // the signal that ended it, if one did
    std::string out;  // with Output::Terminal, everything the terminal showed
    std::string err;
};

// Where a program's standard output goes. (On Windows it is always captured,
// through a file.)
enum class Output {
    Captured,    // a pipe read to the end
    Closed,      // no standard output at all
    FullDisk,    // /dev/full: every write fails with "no space left"
    BrokenPipe,  // a pipe whose reader has gone (with SIGPIPE ignored)
    Terminal,    // a pseudo-terminal, standard error too
};

struct ProgramOptions {
    std::vector<std::pair<std::string, std::string>> environment;
    Output output = Output::Captured;
    bool withoutRoot = false;       // run as nobody, so that permissions apply
    std::uint64_t memoryLimit = 0;  // a cap on the address space, in bytes (0: none)
    // A limit on open descriptors (0: as it is): the soft one, which a
    // program may raise up to the hard one, or with hardOpenFileLimit both,
    // as "ulimit -n" sets them.
    std::uint64_t openFileLimit = 0;
    bool hardOpenFileLimit = false;
    std::string workingDirectory;  // where it starts; the test's own when empty
};

// Runs argv[0] with its arguments, reading its standard output and standard
// error together, however much it writes.
ProgramResult RunProgram(std::vector<std::string> argv, const ProgramOptions& options = {});
ProgramResult RunProgram(std::vector<std::string> argv,
                         const std::vector<std::pair<std::string, std::string>>& environment);

// True when this test program was built with AddressSanitizer, which cannot
// run under a cap on the address space.
bool BuiltWithAddressSanitizer();

#ifndef _WIN32
// Everything left to read from fd, which is then closed.
std::string DrainFd(int fd);

// Makes a folder of a temporary folder, and the folders between them,
// traversable for a process without root. Nothing outside the temporary
// folder is changed: a folder above it that such a process cannot pass fails
// the call.
void OpenForEveryone(const TempDir& root, const std::string& path);
void OpenForEveryone(const TempDir& root);
#endif

}  // namespace quorvane::test

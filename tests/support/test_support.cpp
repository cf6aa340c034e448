/*
 * Gives tests their temporary files, fixture copies, file dates, environment variables and time
 * zone, handing much of what differs between systems to the functions of system_support.h. Dated
 * files go through SetLocalLastWrite, which reads a local time in the zone in force, so a
 * ScopedTimeZone has to exist before the file is dated. The scoped objects put back the value they
 * found, so nested ones must end in reverse order.
 */
#include "test_support.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "system_support.h"

namespace quorvane::test {

TempDir::TempDir() : path_(MakeTemporaryFolder()) {}

TempDir::~TempDir() {
    // Give back permissions a test took away, so that everything can be removed.
    MakeRemovable(path_);
    RemoveFolder(path_);
}

std::string TempDir::make(const std::string& relative) const {
    const std::string full = path_ + "/" + relative;
    // Makes only the folders before the last slash: "pe/a.dll" makes "pe", and "a.dll" needs none.
    // The file itself is left to the caller.
    const std::size_t slash = relative.rfind('/');
    if (slash != std::string::npos) MakeFolders(path_ + "/" + relative.substr(0, slash));
    return full;
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    const std::string full = make(relative);
    WriteWholeFile(full, bytes);
    return full;
}

std::string TempDir::writeDated(const std::string& relative, const std::string& bytes,
                                int hour) const {
    const std::string path = write(relative, bytes);
    SetLocalLastWrite(path, 2002, 1, 29, hour, 5, 8);
    return path;
}

std::string TempDir::copyDated(const std::string& fixture, const std::string& relative,
                               int hour) const {
    const std::string path = CopyFixture(fixture, make(relative));
    SetLocalLastWrite(path, 2002, 1, 29, hour, 5, 8);
    return path;
}

// Without the cast, bytes above 0x7F could reach isalnum as negative numbers, which is undefined.
// Descriptions that differ only in punctuation give the same name: "a-b" and "a b" both become
// "a_b".
std::string ParamName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::string TempDir::mkdir(const std::string& relative) const {
    const std::string full = path_ + "/" + relative;
    MakeFolders(full);
    return full;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps CR LF as it stands; text mode on Windows would turn it into LF.
    std::ifstream in(FsPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    const std::string s = ReadFile(path);
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Fixture(const std::string& name) {
    return std::string(QUORVANE_FIXTURES_DIR) + "/" + name;
}

std::string CopyFixture(const std::string& name, const std::string& to) {
    std::filesystem::create_directories(FsPath(to).parent_path());
    // Without this option copy_file fails when the target already exists.
    std::filesystem::copy_file(FsPath(Fixture(name)), FsPath(to),
                               std::filesystem::copy_options::overwrite_existing);
    return to;
}

void SetLocalLastWrite(const std::string& path, int year, int month, int day, int hour, int minute,
                       int second) {
    struct tm local {};
    // struct tm counts years from 1900 and months from 0, so 2002-01-29 is stored as 102, 0, 29.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that date.
    local.tm_isdst = -1;
    SetLastWrite(path, static_cast<std::int64_t>(mktime(&local)));
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    // Keeps a variable that was set to empty text apart from one that was not set, which the
    // destructor has to remove.
    hadPrevious_ = old != nullptr;
    // Copied before the variable changes, as the change may invalidate the pointer from getenv.
    if (old) previous_ = old;
    SetVariable(name, value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
    if (hadPrevious_)
        SetVariable(name_.c_str(), previous_.c_str());
    else
        SetVariable(name_.c_str(), nullptr);
}

ScopedTimeZone::ScopedTimeZone(const char* tz) {
    // TZ has to change first, since the library takes the zone from it when told to read again.
    tz_.emplace("TZ", tz);
    ReadTimeZone();
}

ScopedTimeZone::~ScopedTimeZone() {
    // Resets explicitly, because members are destroyed only after this body: the library would
    // otherwise read the pinned TZ once more and keep that zone.
    tz_.reset();
    ReadTimeZone();
}

ProgramResult RunProgram(std::vector<std::string> argv,
                         const std::vector<std::pair<std::string, std::string>>& environment) {
    // Everything but the environment keeps its default: output captured, no limits, the test's own
    // working directory.
    ProgramOptions options;
    options.environment = environment;
    return RunProgram(std::move(argv), options);
}

}  // namespace quorvane::test

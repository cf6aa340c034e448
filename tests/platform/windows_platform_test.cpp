// What the Windows layer does as Windows does it: names in any script and of
// any letter case, file attributes, files held open by others, the shell's
// folders and the user's regional settings.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/comparison.h"
#include "facts_of_path.h"
#include "platform/desktop_places.h"
#include "platform/directory_listing.h"
#include "platform/regional_pictures.h"
#include "platform/win32/wide_text.h"
#include "test_support.h"

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

// Gives a test two folders, a and b, in a temporary directory, and a comparison to run over them.
// Files go in through Put, and Compare then returns the complete result as lines.
class WindowsPlatform : public ::testing::Test {
  protected:
    WindowsPlatform() {
        a = dir.mkdir("a");
        b = dir.mkdir("b");
    }
    // The path is relative to the temporary directory, so it begins with a/ or b/. Files get the
    // same date unless the hour differs: 2002/01/29 09:05:08 for the default. Returns the path of
    // the file written.
    std::string Put(const std::string& relative, const std::string& bytes, int hour = 9) {
        return dir.writeDated(relative, bytes, hour);
    }
    // Uses the options core has at the time of the call, so a test sets them first. The lines are
    // returned as a copy.
    Lines Compare() {
        core.compare(ComparedSides::Directories(a, b));
        return core.resultLines;
    }

    // Declared first and so destroyed last, after core.
    test::TempDir dir;
    std::string a, b;
    Comparison core;
};

TEST_F(WindowsPlatform, NamesOutsideTheAnsiCodePageAreListedComparedAndRecorded) {
    // Spelled as bytes. Code page 932 has neither the Hangul nor the emoji, and the emoji takes a
    // surrogate pair in UTF-16, so a detour through the code page or a split pair would change the
    // name.
    const std::string name =
        "\xce\xa9mega-\xed\x95\x9c-\xe6\xbc\xa2\xf0\x9f\x98\x80.txt";  // Ωmega-한-漢😀
    Put("a/" + name, "1");
    Put("b/" + name, "22");
    SystemError error;
    const auto listing = DirectoryListing::Read(a, error);
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->size(), 1u);
    EXPECT_EQ(listing->name(0), name);
    // The dates are equal and the sizes are 1 and 2, so the size is the one difference shown.
    EXPECT_EQ(Compare(),
              (Lines{name, "size a: 1", "     b: 2", "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
    EXPECT_EQ(test::SizeTextOfPath(b + "/" + name), "2");
    EXPECT_EQ(test::TimeTextOfPath(b + "/" + name), "2002/01/29 09:05:08");
}

TEST_F(WindowsPlatform, NamesMatchWhateverTheirLetterCase) {
    Put("a/Setup.EXE", "1");
    Put("b/setup.exe", "22");
    Put("a/only-in-a.txt", "1");
    ComparisonOptions options;
    // Adds the files found on one side and their counts. If case mattered, Setup.EXE and setup.exe
    // would both be listed there and the last line would be 2 / 1, not 1 / 0.
    options.unmatched = true;
    core.setOptions(options);
    // setup.exe of B is Setup.EXE's partner, not a file of B alone.
    EXPECT_EQ(Compare(),
              (Lines{"Setup.EXE", "size a: 1", "     b: 2", "", "Aにだけあるﾌｧｲﾙ", "only-in-a.txt",
                     "", "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1", "Aにだけ / Bにだけ", "1 / 0"}));

    // A name recorded in a data file finds its file in B in another case too.
    Comparison fromRecord;
    // A record here is five lines: name, time, size and two empty ones. MISSING.TXT has no file in
    // B, so it is left out of the count of common names, which stays 1.
    fromRecord.compare(ComparedSides::RecordsAgainst(
        EntryLines::FromLines({"SETUP.exe", "2002/01/29 09:05:08", "1", "", "", "MISSING.TXT",
                               "2002/01/29 09:05:08", "1", "", ""}),
        b));
    // The name is shown as the record spells it, and the heading has no blanks round its slash,
    // unlike the one for two folders.
    EXPECT_EQ(fromRecord.resultLines,
              (Lines{"SETUP.exe", "size a: 1", "     b: 2", "", "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(WindowsPlatform, HiddenSystemAndReadOnlyFilesTakePartAndFoldersAreNoFiles) {
    for (const std::string& side : {a, b}) {
        // side is a whole path; cutting off the temporary directory and the separator leaves the a
        // or b that Put expects.
        const std::string hidden =
            Put(side.substr(dir.path().size() + 1) + "/hidden.dll", side == a ? "1" : "22");
        // Done after the bytes are written, because a read-only file can't be opened for writing.
        ASSERT_TRUE(SetFileAttributesW(
            win32::NativePath(hidden).c_str(),
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
    }
    dir.mkdir("a/sub");
    dir.mkdir("b/sub");
    SystemError error;
    const auto listing = DirectoryListing::Read(a, error);
    ASSERT_TRUE(listing);
    std::vector<std::pair<std::string, EntryKind>> seen;
    for (std::size_t i = 0; i < listing->size(); ++i)
        seen.emplace_back(listing->name(i), listing->kind(i));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, EntryKind>>{
                        {"hidden.dll", EntryKind::File}, {"sub", EntryKind::Directory}}));
    // sub stands on both sides, and still the count is 1 / 1: the listing reports folders, the
    // comparison passes over them.
    EXPECT_EQ(Compare(), (Lines{"hidden.dll", "size a: 1", "     b: 2", "",
                                "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
}

TEST_F(WindowsPlatform, AFileHeldOpenWithoutSharingHasSizeMinusOneButATime) {
    const std::string held = Put("b/held.txt", "12345");
    Put("a/held.txt", "12345");
    // The share mode is 0: until this handle is closed, another open for reading fails, even from
    // this process.
    const HANDLE handle = CreateFileW(win32::NativePath(held).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(test::SizeTextOfPath(held), "-1");
    EXPECT_EQ(test::TimeTextOfPath(held), "2002/01/29 09:05:08");
    // Both files hold the same five bytes and the same date; the difference comes from the
    // unreadable size alone.
    EXPECT_EQ(Compare(), (Lines{"held.txt", "size a: 5", "     b: -1", "",
                                "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "1 / 1"}));
    // The checks since the open are EXPECTs, so this line is reached even if one fails. A handle
    // left open would also keep the file from being deleted with its folder.
    CloseHandle(handle);
    EXPECT_EQ(test::SizeTextOfPath(held), "5");
}

TEST(WindowsPaths, AVerbatimPathKeepsEveryNameAsItStands) {
    wchar_t current[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_GT(length, 0u);
    std::wstring here(current, length);
    // The current folder ends in a backslash at the root of a drive; without this the row for rel
    // would expect two in a row.
    if (here.back() == L'\\') here.pop_back();
    const struct {
        const char* path;
        std::wstring verbatim;
    } cases[] = {
        {"C:\\A\\sub.", L"\\\\?\\C:\\A\\sub."},
        {"C:/A/b ", L"\\\\?\\C:\\A\\b "},
        {"C:\\A\\CON", L"\\\\?\\C:\\A\\CON"},
        {"C:\\A\\", L"\\\\?\\C:\\A"},
        {"C:\\", L"\\\\?\\C:\\"},
        {"\\\\server\\share\\A.", L"\\\\?\\UNC\\server\\share\\A."},
        {"\\\\?\\C:\\A.\\b", L"\\\\?\\C:\\A.\\b"},
        // "." and ".." are resolved first, as the system resolves them.
        {"C:\\A\\..\\B", L"\\\\?\\C:\\B"},
        {"C:\\A\\.\\B", L"\\\\?\\C:\\A\\B"},
        {"rel", L"\\\\?\\" + here + L"\\rel"},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::VerbatimPath(c.path), c.verbatim) << c.path;
    // The base already ends in a backslash and gets no second one. The slash inside the name is
    // turned, while the dot and the final blank stay.
    EXPECT_EQ(win32::VerbatimJoin(L"\\\\?\\C:\\", "sub./x "), L"\\\\?\\C:\\sub.\\x ");
}

TEST_F(WindowsPlatform, DeviceNamesAreFilesInAFolderButAPathGivenWholeNeverOpensADevice) {
    // Mixes upper and lower case, with and without an extension. The order matters: it is the one
    // the comparison lists the names in, and the expected lines are built from it.
    const char* const devices[] = {"COM1", "CON", "lpt9.dll", "nul.txt"};
    for (const char* device : devices) {
        // A path given whole is read as the system reads it: the device, which
        // is never opened.
        EXPECT_EQ(test::SizeTextOfPath(a + "/" + device), "-1") << device;
        // The size -1 would fit a missing file too, and none has been written yet; the code shows
        // that the name was recognised as something other than a regular file.
        EXPECT_EQ(CheckRegularFile(a + "/" + device).code(), SystemError::NotARegularFile().code())
            << device;
        SystemError whyNotRegular;
        EXPECT_FALSE(OpenIfRegular(a + "/" + device, &whyNotRegular).handle.valid()) << device;
        EXPECT_EQ(whyNotRegular.code(), SystemError::NotARegularFile().code()) << device;
    }
    // Listed in a folder, or named in it, such a name is a file's.
    Lines expected;
    for (const char* device : devices) {
        Put(std::string("a/") + device, "1");
        Put(std::string("b/") + device, "22");
        expected.insert(expected.end(), {device, "size a: 1", "     b: 2", ""});
        // Folder and name are given apart, and that decides the outcome: joined into one path, as
        // in the first loop, the same name would be the device.
        const OpenedFile file = OpenIfRegularIn(b, device);
        EXPECT_TRUE(file.handle.valid()) << device;
        EXPECT_EQ(file.status.length, 2) << device;
    }
    expected.insert(expected.end(), {"差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数", "4 / 4"});
    EXPECT_EQ(Compare(), expected);
}

// Sets a value of the current user's registry for the life of the object,
// then gives the old value back (or removes the value).
class ScopedRegistryValue {
  public:
    // Opens the key, making it if need be, and saves the type and bytes of the old value.
    // valueName is kept as a pointer, so the text must outlive the object, as a literal does.
    ScopedRegistryValue(const wchar_t* keyName, const wchar_t* valueName) : valueName_(valueName) {
        RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key_, nullptr);
        // Goes in as the room in old_, in bytes, and comes back as the length of the value.
        DWORD size = sizeof old_;
        had_ = RegQueryValueExW(key_, valueName_, nullptr, &type_, reinterpret_cast<BYTE*>(old_),
                                &size) == ERROR_SUCCESS;
        oldSize_ = size;
    }
    ~ScopedRegistryValue() {
        // The old type is written back with the bytes, since set() leaves REG_SZ whatever was
        // there before.
        if (had_)
            RegSetValueExW(key_, valueName_, 0, type_, reinterpret_cast<const BYTE*>(old_),
                           oldSize_);
        else
            RegDeleteValueW(key_, valueName_);
        RegCloseKey(key_);
    }
    void set(const std::wstring& text) {
        // The registry counts bytes and wants the ending null included: 300 letters make 301 * 2 =
        // 602.
        RegSetValueExW(key_, valueName_, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // The destructor copes with a value already gone: it writes the old one anew, or its own
    // delete fails and is ignored.
    void remove() { RegDeleteValueW(key_, valueName_); }

  private:
    HKEY key_ = nullptr;
    const wchar_t* valueName_;
    bool had_ = false;
    DWORD type_ = REG_SZ;
    wchar_t old_[2048] = {};
    DWORD oldSize_ = 0;
};

TEST(WindowsPlaces, TheDesktopIsTheShellFoldersValueElseTheFallbackFolder) {
    ScopedRegistryValue desktop(
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", L"Desktop");
    desktop.set(L"  C:\\Users\\\x5c71\x7530\\Desktop  ");  // 山田, blanks trimmed, not checked
    EXPECT_EQ(GetDesktopDirectory(), "C:\\Users\\\xe5\xb1\xb1\xe7\x94\xb0\\Desktop");

    desktop.set(std::wstring(300, L'x'));  // longer than the value may be
    const std::string fallback = WindowsDirectory() + "\\ﾃﾞｽｸﾄｯﾌﾟ";
    // Empty means that neither place served. Unlike the registry value, the fallback must exist to
    // be returned.
    EXPECT_EQ(GetDesktopDirectory(), "");  // the fallback folder does not exist
    desktop.remove();
    EXPECT_EQ(GetDesktopDirectory(), "");
    // Made in the real Windows folder, so it has to be removed again; the check between is an
    // EXPECT, which lets the removal run even if it fails.
    ASSERT_TRUE(CreateDirectoryW(win32::NativePath(fallback).c_str(), nullptr));
    EXPECT_EQ(GetDesktopDirectory(), fallback);
    RemoveDirectoryW(win32::NativePath(fallback).c_str());
}

TEST(WindowsPlaces, TheWindowsAndSystemFoldersAreTheSystemsOwn) {
    const std::string windows = WindowsDirectory();
    const std::string system = SystemDirectory();
    const char* root = std::getenv("SystemRoot");
    ASSERT_NE(root, nullptr);
    // The two may differ in letter case, as C:\windows and C:\WINDOWS do, so case is ignored.
    EXPECT_EQ(
        CompareStringOrdinal(win32::Wide(windows).c_str(), -1, win32::Wide(root).c_str(), -1, TRUE),
        CSTR_EQUAL)
        << windows << " against " << root;
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for a prefix.
    EXPECT_EQ(system.rfind(windows + "\\", 0), 0u) << system;
    const DWORD attributes = GetFileAttributesW(win32::NativePath(system).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so a missing folder would
    // pass without the first test.
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

// Sets one of the user's regional settings for the life of the object.
class ScopedLocaleSetting {
  public:
    ScopedLocaleSetting(LCTYPE type, const wchar_t* value) : type_(type) {
        GetLocaleInfoW(LOCALE_USER_DEFAULT, type, old_, 128);
        SetLocaleInfoW(LOCALE_USER_DEFAULT, type, value);
    }
    // SetLocaleInfoW changes the user's stored settings, not just this process's, so without this
    // the change would last beyond the test run.
    ~ScopedLocaleSetting() { SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, old_); }

  private:
    LCTYPE type_;
    wchar_t old_[128] = {};
};

TEST(WindowsRegionalSettings, TimesAreShownInTheUsersPictures) {
    // Read before the settings below are changed, so these are the prefix's own pictures.
    const auto pictures = UserRegionalPictures();
    ASSERT_TRUE(pictures);
    // The test run's prefix holds the settings of a Japanese installation.
    EXPECT_EQ(pictures->shortDate, "yyyy/MM/dd");
    EXPECT_EQ(pictures->longTime, "H:mm:ss");
    EXPECT_EQ(pictures->amMarker, "午前");

    test::TempDir dir;
    const std::string file = dir.writeDated("f.txt", "", 15);
    ScopedLocaleSetting date(LOCALE_SSHORTDATE, L"dd.MM.yyyy");
    ScopedLocaleSetting time(LOCALE_STIMEFORMAT, L"tt h:mm:ss");
    // The file's hour is 15, so tt takes this afternoon marker and h gives 3.
    ScopedLocaleSetting pm(LOCALE_S2359, L"PM");
    // The settings are read as the time text is made.
    EXPECT_EQ(test::TimeTextOfPath(file), "29.01.2002 PM 3:05:08");
}

}  // namespace
}  // namespace quorvane

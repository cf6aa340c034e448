// The short date pictures a Windows user may set, in a Wine prefix of this
// test's own whose user is Japanese (with_own_wine_prefix.sh --locale
// ja_JP.UTF-8), so that the pictures set here reach no other test: every
// element the regional settings allow, with the locale's names of days,
// months and eras, gives the date the system itself writes.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "cli_runner.h"
#include "core/date_time_format.h"
#include "facts_of_path.h"
#include "platform/win32/wide_text.h"
#include "test_support.h"

namespace quorvane {
namespace {

void SetShortDate(const char* picture) {
    ASSERT_TRUE(
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, win32::Wide(picture).c_str()));
}

// The user's short date as the system writes it, its picture unseen.
std::string SystemsShortDate(int year, int month, int day) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    wchar_t text[256];
    const int length = GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr,
                                       text, 256, nullptr);
    return length > 0 ? win32::Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                      : "(none)";
}

class UserDatePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t locale[LOCALE_NAME_MAX_LENGTH];
        GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH);
        ASSERT_EQ(win32::Utf8(locale), "ja-JP") << "run by with_own_wine_prefix.sh --locale";
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, L"H:mm:ss"));
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, L"/"));
        const test::ScopedTimeZone tz("JST-9");
        file = dir.write("f.txt", "");
        test::SetLocalLastWrite(file, 2024, 1, 29, 9, 5, 8);  // a Monday
    }
    std::string TimeText() {
        const test::ScopedTimeZone tz("JST-9");
        return test::TimeTextOfPath(file);
    }

    test::TempDir dir;
    std::string file;
};

TEST_F(UserDatePictures, EveryElementIsWrittenWithTheLocalesNames) {
    const struct {
        const char* picture;
        const char* timeText;
    } cases[] = {
        {"yyyy/MM/dd", "2024/01/29 09:05:08"},
        {"yyyy/MM/dd(ddd)", "2024/01/29(月) 09:05:08"},
        {"yy/MM/dd(ddd)", "24/01/29(月) 09:05:08"},
        {"yyyy/M/d dddd", "2024/1/29 月曜日 9:05:08"},  // the first blank is the date's
        {"yyyy/MMM/dd", "2024/1月/29 09:05:08"},
        {"yyyy'年'MMMMd'日'", "2024年1月29日 09:05:08"},
        {"d.M.yy", "29.1.24 09:05:08"},
    };
    for (const auto& c : cases) {
        SetShortDate(c.picture);
        EXPECT_EQ(TimeText(), c.timeText) << c.picture;
        const RegionalSettings settings = RegionalSettings::OfThisUser();
        EXPECT_EQ(FormatDate({2024, 1, 29, 9, 5, 8}, settings), SystemsShortDate(2024, 1, 29))
            << c.picture;
    }
}

TEST_F(UserDatePictures, AnEraIsTheSystemsName) {
    // The era of the user's calendar: the Gregorian one's for a Japanese user
    // of Wine, "令和" on Windows with the Japanese calendar chosen. Either
    // way, the system's name, never the letters.
    SetShortDate("ggyyyy/MM/dd");
    const std::string date = SystemsShortDate(2024, 1, 29);
    EXPECT_EQ(date.find('g'), std::string::npos) << date;
    EXPECT_EQ(TimeText(), date + " 09:05:08");
}

TEST_F(UserDatePictures, ADataFileOfTwoDigitYearsIsAlignedWithFourDigitOnes) {
    // Written under a two-digit year, compared under a four-digit one: the
    // first blank stands two bytes later in B's text, which loses its "20".
    const std::string a = dir.mkdir("a");
    const test::ScopedTimeZone tz("JST-9");
    test::SetLocalLastWrite(dir.write("a/x.txt", "1"), 2024, 1, 29, 9, 5, 8);
    const std::string data = dir.path() + "/a.dat";
    SetShortDate("yy/MM/dd(ddd)");
    auto r = test::RunCli({"save", a, data});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(test::ReadFile(data),
              "// quorvane data\r\nx.txt\r\n24/01/29(月) 09:05:08\r\n1\r\n\r\n\r\n");
    SetShortDate("yyyy/MM/dd(ddd)");
    r = test::RunCli({"compare", "--data", data, a});
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n0 / 1\nﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ\n0 / 0\n");
}

}  // namespace
}  // namespace quorvane

#include "platform/regional_pictures.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace quorvane {
namespace {

std::string UserSetting(LCTYPE type) {
    wchar_t value[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 128);
    return length > 1 ? win32::Utf8(std::wstring_view(value, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

// The calendars that number years, months and days as the Gregorian one does:
// localised, U.S. English, Middle East French, Arabic and the two
// transliterated ones (CAL_GREGORIAN and its kin).
bool IsGregorian(const std::string& calendarType) {
    for (const char* gregorian : {"1", "2", "9", "10", "11", "12"})
        if (calendarType == gregorian) return true;
    return false;
}

}  // namespace

std::optional<RegionalPictures> UserRegionalPictures() {
    RegionalPictures pictures{UserSetting(LOCALE_SSHORTDATE), UserSetting(LOCALE_STIMEFORMAT),
                              UserSetting(LOCALE_SDATE),      UserSetting(LOCALE_STIME),
                              UserSetting(LOCALE_S1159),      UserSetting(LOCALE_S2359)};
    if (pictures.shortDate.empty() || pictures.longTime.empty()) return std::nullopt;
    const std::string calendar = UserSetting(LOCALE_ICALENDARTYPE);
    pictures.gregorianCalendar = calendar.empty() || IsGregorian(calendar);
    return pictures;
}

std::optional<std::string> SystemDateText(const std::string& picture, const LocalDateTime& date) {
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(date.year);
    time.wMonth = static_cast<WORD>(date.month);
    time.wDay = static_cast<WORD>(date.day);
    // The day of the week, as the system counts it.
    FILETIME ticks{};
    if (!SystemTimeToFileTime(&time, &ticks) || !FileTimeToSystemTime(&ticks, &time))
        return std::nullopt;
    const std::wstring wide = win32::Wide(picture);
    wchar_t text[256];
    const int length =
        GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, wide.c_str(), text, 256, nullptr);
    if (length <= 0) return std::nullopt;
    return win32::Utf8(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
}

}  // namespace quorvane

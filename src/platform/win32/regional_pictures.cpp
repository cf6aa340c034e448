#include "platform/regional_pictures.h"

#include <windows.h>

#include "platform/wide_text.h"

namespace quorvane {
namespace {

std::string UserSetting(LCTYPE type) {
    wchar_t value[128];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 128);
    return length > 1 ? win32::Utf8(std::wstring_view(value, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

}  // namespace

std::optional<RegionalPictures> UserRegionalPictures() {
    RegionalPictures pictures{UserSetting(LOCALE_SSHORTDATE), UserSetting(LOCALE_STIMEFORMAT),
                              UserSetting(LOCALE_SDATE),      UserSetting(LOCALE_STIME),
                              UserSetting(LOCALE_S1159),      UserSetting(LOCALE_S2359)};
    if (pictures.shortDate.empty() || pictures.longTime.empty()) return std::nullopt;
    return pictures;
}

}  // namespace quorvane

/*
 * Writes local dates and times as text after pictures such as "yyyy/MM/dd", where a run of a
 * letter stands for a field. ForEachElement splits a picture into runs and quoted texts;
 * rendering, the separator rewrite and the search for locale names all build on it. A date goes to
 * the system's writer when the settings ask for that, and is rendered here when that writer gives
 * no text. Times are always rendered here.
 */
#include "core/date_time_format.h"

#include "platform/regional_pictures.h"

namespace quorvane {
namespace {

enum class PictureKind { Date, Time };

// Appends a field (0 to 9999) in at least minDigits digits; by hand and in
// place, as this runs for every file.
void AppendNumber(std::string& out, int value, int minDigits) {
    // Filled from the end backwards, so the digits need no reversing. The do loop writes one digit
    // even for 0, and zeros then pad on the left: 7 in two digits gives "07". Sixteen places hold
    // any 32-bit value and the at most four digits callers ask for.
    char digits[16];
    char* const end = digits + sizeof digits;
    char* start = end;
    auto rest = static_cast<unsigned>(value);
    do {
        *--start = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (end - start < minDigits) *--start = '0';
    out.append(start, end);
}

// The first character of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    // The lead byte alone tells the length: "午前" starts with 0xE5, so three bytes, "午", are kept.
    // On a text cut short, substr stops at its end.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return text.substr(0, length);
}

// Calls f(c, run, literal) for each element of a picture in turn: for a run
// of one character c (a picture letter, or any other) repeated run times; and
// with c "'" for a quoted text, given unquoted in literal.
template <typename F>
void ForEachElement(const std::string& picture, F&& f) {
    std::size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (c == '\'') {
            std::string literal;
            ++i;
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    // A doubled quote inside a quoted text stands for one quote: 'o''clock' yields
                    // o'clock. A text whose closing quote is absent runs to the end of the
                    // picture.
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        literal += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += picture[i++];
            }
            f('\'', literal.size(), literal);
            continue;
        }
        // Runs are counted in bytes: "yyyy/MM/dd" gives y 4, / 1, M 2, / 1, d 2. Unquoted UTF-8
        // text arrives byte by byte, and callbacks that copy it in order leave it whole.
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        f(c, run, std::string());
        i += run;
    }
}

// The picture for the system's writer, its "/" made the date separator, as
// our own rendering makes it (the system would write "/" as it stands).
std::string WithDateSeparator(const std::string& picture, const std::string& separator) {
    // Quoted so that the system takes the separator as plain text, with quotes inside it doubled:
    // with "-", yyyy/MM/dd becomes yyyy'-'MM'-'dd.
    std::string quotedSeparator = "'";
    for (char c : separator) quotedSeparator += c == '\'' ? std::string("''") : std::string(1, c);
    quotedSeparator += "'";
    std::string out;
    ForEachElement(picture, [&](char c, std::size_t run, const std::string& literal) {
        if (c == '\'') {
            out += '\'';
            // The literal arrives unquoted; without quoting it again, its letters would be read as
            // fields.
            for (char l : literal) out += l == '\'' ? std::string("''") : std::string(1, l);
            out += '\'';
        } else if (c == '/') {
            for (std::size_t n = 0; n < run; ++n) out += quotedSeparator;
        } else {
            out.append(run, c);
        }
    });
    return out;
}

// Appends the picture, filled in with the date and time, to out.
void Render(std::string& out, const std::string& picture, const LocalDateTime& v,
            const RegionalSettings& s, PictureKind kind) {
    ForEachElement(picture, [&](char c, std::size_t run, const std::string& literal) {
        const int n = static_cast<int>(run);
        switch (c) {
            case '\'':
                out += literal;
                return;
            case 'y':
                // For 2007, "y" gives 7, "yy" gives 07, and three or more letters give 2007.
                if (n <= 2)
                    AppendNumber(out, v.year % 100, n);
                else
                    AppendNumber(out, v.year, 4);
                return;
            case 'M':
                AppendNumber(out, v.month, n >= 2 ? 2 : 1);
                return;
            case 'd':
                AppendNumber(out, v.day, n >= 2 ? 2 : 1);
                return;
            case 'H':
                AppendNumber(out, v.hour, n >= 2 ? 2 : 1);
                return;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 as 1.
                const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
                AppendNumber(out, hour12, n >= 2 ? 2 : 1);
                return;
            }
            case 'm':
                AppendNumber(out, v.minute, n >= 2 ? 2 : 1);
                return;
            case 's':
                AppendNumber(out, v.second, n >= 2 ? 2 : 1);
                return;
            case 't': {
                const std::string& marker = v.hour < 12 ? s.amMarker : s.pmMarker;
                out += n >= 2 ? marker : FirstCharacter(marker);
                return;
            }
            default:
                break;
        }
        for (std::size_t i = 0; i < run; ++i) {
            // Each separator is replaced only in its own kind of picture; a "/" in a time or a ":"
            // in a date is copied as it stands.
            if (c == '/' && kind == PictureKind::Date)
                out += s.dateSeparator;
            else if (c == ':' && kind == PictureKind::Time)
                out += s.timeSeparator;
            else
                out += c;
        }
    });
}

}  // namespace

RegionalSettings RegionalSettings::JapaneseDefaults() {
    return RegionalSettings{"yyyy/MM/dd", "H:mm:ss", "/", ":", "午前", "午後"};
}

RegionalSettings RegionalSettings::OfThisUser() {
    const auto user = UserRegionalPictures();
    if (!user) return JapaneseDefaults();
    RegionalSettings settings{user->shortDate,     user->longTime, user->dateSeparator,
                              user->timeSeparator, user->amMarker, user->pmMarker};
    // Render knows only Gregorian numbers, so a user's other calendar, or a picture that asks for
    // names or an era, is left to the system.
    settings.systemWritesDates = !user->gregorianCalendar || NeedsLocaleNames(user->shortDate);
    return settings;
}

bool NeedsLocaleNames(const std::string& datePicture) {
    bool needs = false;
    // Three or more of "d" or "M" ask for a name, fewer for a number. Quoted letters do not count,
    // as they come with c "'".
    ForEachElement(datePicture, [&needs](char c, std::size_t run, const std::string&) {
        needs = needs || c == 'g' || ((c == 'd' || c == 'M') && run >= 3);
    });
    return needs;
}

namespace {

void AppendDate(std::string& out, const LocalDateTime& value, const RegionalSettings& settings) {
    if (settings.systemWritesDates) {
        // Without a text from the system the date is still rendered below, with names reduced to
        // numbers: "MMM" then gives two digits.
        if (auto text = SystemDateText(
                WithDateSeparator(settings.shortDateFormat, settings.dateSeparator), value)) {
            out += *text;
            return;
        }
    }
    Render(out, settings.shortDateFormat, value, settings, PictureKind::Date);
}

}  // namespace

std::string FormatDate(const LocalDateTime& value, const RegionalSettings& settings) {
    std::string text;
    AppendDate(text, value, settings);
    return text;
}

std::string FormatTime(const LocalDateTime& value, const RegionalSettings& settings) {
    std::string text;
    Render(text, settings.longTimeFormat, value, settings, PictureKind::Time);
    return text;
}

std::string DateTimeToStr(const LocalDateTime& value, const RegionalSettings& settings) {
    std::string text;
    text.reserve(32);
    AppendDate(text, value, settings);
    // Exactly midnight is left out. With the Japanese defaults, 5 March 2024 at 0:00:00 gives
    // "2024/03/05", and one second later "2024/03/05 0:00:01".
    if (value.hour != 0 || value.minute != 0 || value.second != 0) {
        text += ' ';
        Render(text, settings.longTimeFormat, value, settings, PictureKind::Time);
    }
    return text;
}

}  // namespace quorvane

/*
 * Follows a file's time from its parts to the text that is compared. DateTimeToStr writes a local
 * time by the regional settings' pictures, NormalizeTimeText evens out the hour in that text, and
 * AlignTimeTexts then fits two such texts to each other where one has a shorter year. The first
 * and last of the tables work on bare strings, while the middle one runs the first two steps
 * together, since some results come about only from both.
 */
#include "core/time_text.h"

#include <gtest/gtest.h>

#include "core/date_time_format.h"

namespace quorvane {
namespace {

struct Normalisation {
    const char* formatted;
    const char* normalised;
};

TEST(NormalizeTimeText, BringsEveryHourToOneShape) {
    // These cases fit one rule. A text of at most ten bytes gets " 00:00:00"; a longer one gets a
    // zero after its first blank if fewer than eight bytes follow that blank. So "9:05:08", seven
    // bytes, is padded, while "13:05:08" with eight and "9:05:08 PM" with ten stay as they are.
    const Normalisation cases[] = {
        {"2002/01/29 9:05:08", "2002/01/29 09:05:08"},
        {"2002/01/29 13:05:08", "2002/01/29 13:05:08"},
        {"2002/01/29", "2002/01/29 00:00:00"},
        {"2002/01/29 0:05:00", "2002/01/29 00:05:00"},
        {"2002/01/29 21:30:00", "2002/01/29 21:30:00"},
        {"02/01/29", "02/01/29 00:00:00"},
        {"", " 00:00:00"},
        {"2002/01/29 ", "2002/01/29 0"},         // the first blank is the last byte
        {"20020129T090508", "20020129T090508"},  // longer than ten bytes and no blank
        {"2002/01/29 9:05:08 PM", "2002/01/29 9:05:08 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTimeText(c.formatted), c.normalised) << c.formatted;
}

struct Formatting {
    const char* what;
    RegionalSettings settings;
    LocalDateTime when;
    const char* expected;
};

// Only the two pictures are replaced. Separators and day markers stay those of the Japanese
// defaults, which is why the case with "tt" in front expects 午前 without setting it.
RegionalSettings Settings(const char* date, const char* time) {
    RegionalSettings s = RegionalSettings::JapaneseDefaults();
    s.shortDateFormat = date;
    s.longTimeFormat = time;
    return s;
}

TEST(TimeText, FollowsTheRegionalSettings) {
    const LocalDateTime morning{2002, 1, 29, 9, 5, 8};
    const LocalDateTime evening{2002, 1, 29, 21, 5, 8};
    // Midnight is a case of its own: DateTimeToStr then writes the date and leaves the time out,
    // whatever the time picture asks for.
    const LocalDateTime midnight{2002, 1, 29, 0, 0, 0};
    const LocalDateTime noon{2002, 1, 29, 12, 0, 0};
    RegionalSettings english = Settings("yyyy/MM/dd", "h:mm:ss tt");
    english.amMarker = "AM";
    english.pmMarker = "PM";
    // At midnight "2002/01/29" is ten bytes long and gets its zeros from the normalising step, so
    // an AM marker has no place to appear. The date with unit kanji takes 16 bytes in UTF-8 and
    // holds no blank, so it stays alone. In "2002 01/29 9:05:08" the first blank has 13 bytes
    // behind it, and the hour keeps its single digit.
    const Formatting cases[] = {
        {"Japanese defaults", RegionalSettings::JapaneseDefaults(), morning, "2002/01/29 09:05:08"},
        {"Japanese defaults at midnight", RegionalSettings::JapaneseDefaults(), midnight,
         "2002/01/29 00:00:00"},
        {"marker behind a 12-hour time", english, evening, "2002/01/29 9:05:08 PM"},
        {"marker behind, morning", english, morning, "2002/01/29 9:05:08 AM"},
        {"12-hour clock at midnight loses its marker", english, midnight, "2002/01/29 00:00:00"},
        {"12-hour clock at noon", english, noon, "2002/01/29 12:00:00 PM"},
        {"Japanese marker in front", Settings("yyyy/MM/dd", "tt h:mm:ss"), morning,
         "2002/01/29 午前 9:05:08"},
        {"two-digit year", Settings("yy/MM/dd", "H:mm:ss"), morning, "02/01/29 09:05:08"},
        {"one-digit month and day", Settings("yyyy/M/d", "H:mm:ss"), morning, "2002/1/29 09:05:08"},
        {"a blank inside the date is the first blank", Settings("yyyy MM/dd", "H:mm:ss"), morning,
         "2002 01/29 9:05:08"},
        {"a date with a blank at midnight", Settings("yyyy MM dd", "H:mm:ss"), midnight,
         "2002 01 29 00:00:00"},
        {"unit kanji", Settings("yyyy'年'M'月'd'日'", "H:mm:ss"), morning,
         "2002年1月29日 09:05:08"},
        {"unit kanji at midnight keeps the date alone", Settings("yyyy'年'M'月'd'日'", "H:mm:ss"),
         midnight, "2002年1月29日"},
        {"a time without seconds", Settings("yyyy/MM/dd", "H:mm"), morning, "2002/01/29 09:05"},
        {"leading zero asked for", Settings("yyyy/MM/dd", "HH:mm:ss"), morning,
         "2002/01/29 09:05:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTimeText(DateTimeToStr(c.when, c.settings)), c.expected) << c.what;
}

TEST(TimeText, SeparatorsComeFromTheSettings) {
    RegionalSettings s = Settings("yyyy/MM/dd", "H:mm:ss");
    s.dateSeparator = "-";
    s.timeSeparator = ".";
    EXPECT_EQ(DateTimeToStr({2002, 1, 29, 13, 5, 8}, s), "2002-01-29 13.05.08");
    // Quoted text is literal, '' is a quote.
    EXPECT_EQ(DateTimeToStr({2002, 1, 29, 0, 0, 0}, Settings("'y/M''d' yyyy", "H")), "y/M'd 2002");
}

TEST(TimeText, NamesAndErasAreLeftToTheSystem) {
    const struct {
        const char* picture;
        bool needsNames;
    } cases[] = {
        {"yyyy/MM/dd", false},        {"yy/M/d", false},           {"yyyy/MM/dd(ddd)", true},
        {"dddd, d MMMM yyyy", true},  {"dd-MMM-yy", true},         {"ggyy/MM/dd", true},
        {"gg y'年'M'月'd'日'", true}, {"'ddd MMM g' yyyy", false}, {"yyyy'年'M'月'd'日'", false},
    };
    // Names are needed for a run of three or more d or M, or for the era's gg, but not where such
    // letters stand between quotes.
    for (const auto& c : cases) EXPECT_EQ(NeedsLocaleNames(c.picture), c.needsNames) << c.picture;
    // A picture of numbers gives the same date, whether the system writes it
    // (Windows) or, where it writes none (Linux), this program does.
    RegionalSettings s = Settings("yyyy/MM/dd", "H:mm:ss");
    s.systemWritesDates = true;
    EXPECT_EQ(DateTimeToStr({2002, 1, 29, 13, 5, 8}, s), "2002/01/29 13:05:08");
}

struct Alignment {
    const char* a;
    const char* b;
    const char* alignedA;
    const char* alignedB;
};

TEST(AlignTimeTexts, ShortensTheTextWhoseFirstBlankStandsLater) {
    // Two bytes go from the front of the text whose first blank is later, however far apart the
    // blanks are. With blanks at 8 and 10, "2002/01/29 09:05:08" loses its "20". A text without a
    // blank counts as the earlier one, so "ab" against "a bcd" shortens the second to "bcd".
    const Alignment cases[] = {
        {"02/01/29 09:05:08", "2002/01/29 09:05:08", "02/01/29 09:05:08", "02/01/29 09:05:08"},
        {"2002/01/29 09:05:08", "02/01/29 09:05:08", "02/01/29 09:05:08", "02/01/29 09:05:08"},
        {"2002/01/29 09:05:08", "2002/02/01 13:00:00", "2002/01/29 09:05:08",
         "2002/02/01 13:00:00"},
        {"02/01/29 09:05:08", "2002/02/01 13:00:00", "02/01/29 09:05:08", "02/02/01 13:00:00"},
        {"2002/01/29", "2002/01/29 09:05:08", "2002/01/29", "02/01/29 09:05:08"},
        {"a ", "abc", "", "abc"},  // fewer than three bytes become empty
        {"a b", "abc", "b", "abc"},
        {"abc d", "a b", "c d", "a b"},
        {"ab", "a bcd", "ab", "bcd"},
    };
    for (const auto& c : cases) {
        // AlignTimeTexts changes its arguments in place, so it gets copies and the messages below
        // can still show the texts as they were.
        std::string a = c.a, b = c.b;
        AlignTimeTexts(a, b);
        EXPECT_EQ(a, c.alignedA) << c.a << " | " << c.b;
        EXPECT_EQ(b, c.alignedB) << c.a << " | " << c.b;
    }
}

}  // namespace
}  // namespace quorvane

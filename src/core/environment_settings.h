#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The settings a run takes from its environment, for measuring or for a
// system that needs them. A variable that is not set, or set to nothing,
// keeps its default:
//   QUORVANE_THREADS=N         the most threads a comparison uses, 1 to 256
//   QUORVANE_IO_URING=on|off   off: files are opened with the single calls only
struct EnvironmentSettings {
    unsigned threads = 0;  // 0: the comparison chooses
    bool filesTogether = true;

    // A variable set to a value it does not take; its default is kept.
    struct Invalid {
        std::string variable;
        std::string value;
        std::string_view takes;  // the values it takes, in words
    };
    std::optional<Invalid> invalid;  // the first one
};

// Reads the settings from the environment as it is now. This is the one place
// that reads them: both programs check what it found before they compare.
EnvironmentSettings ReadEnvironmentSettings();

// The same, checked: throws SettingError for a variable set to a value it
// does not take, so that no setting is ever ignored in silence. Every
// comparison checks them as it starts; the command-line tool checks them
// before any command.
EnvironmentSettings CheckedEnvironmentSettings();

}  // namespace quorvane

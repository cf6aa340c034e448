/*
 * Turns two environment variables into one settings value, in which an unset or empty variable
 * leaves the default. Reading does not throw over a bad value but records it, and the checked
 * variant turns that record into a SettingError.
 */
#include "core/environment_settings.h"

#include <cstdlib>

#include "core/errors.h"

namespace quorvane {
namespace {

constexpr unsigned kMostThreads = 256;

std::optional<unsigned> ThreadCount(std::string_view text) {
    unsigned count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so count cannot overflow: it is at most 256 * 10 + 9 = 2569
        // here. Leading zeros pass, so "0012" gives 12.
        if (count > kMostThreads) return std::nullopt;
    }
    // Zero is refused because in the settings it means that the comparison chooses.
    if (count == 0) return std::nullopt;
    return count;
}

}  // namespace

EnvironmentSettings ReadEnvironmentSettings() {
    EnvironmentSettings settings;
    const auto refuse = [&settings](const char* variable, const char* value,
                                    std::string_view takes) {
        // A later bad value does not replace the first one recorded.
        if (!settings.invalid) settings.invalid = {variable, value, takes};
    };
    if (const char* value = std::getenv("QUORVANE_THREADS"); value && *value) {
        if (const auto threads = ThreadCount(value))
            settings.threads = *threads;
        else
            refuse("QUORVANE_THREADS", value, "1 から 256 の整数");
    }
    if (const char* value = std::getenv("QUORVANE_IO_URING"); value && *value) {
        const std::string_view setting = value;
        if (setting == "off" || setting == "on")
            settings.filesTogether = setting == "on";
        else
            refuse("QUORVANE_IO_URING", value, "on か off");
    }
    return settings;
}

EnvironmentSettings CheckedEnvironmentSettings() {
    EnvironmentSettings settings = ReadEnvironmentSettings();
    if (const auto& invalid = settings.invalid)
        throw SettingError(invalid->variable, invalid->value, invalid->takes);
    return settings;
}

}  // namespace quorvane

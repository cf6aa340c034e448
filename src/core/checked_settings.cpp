/*
 * Reads the environment's settings and throws if one is invalid, so callers receive only settings
 * without a recorded error.
 */
#include "core/checked_settings.h"

#include "core/errors.h"

namespace quorvane {

EnvironmentSettings CheckedEnvironmentSettings() {
    EnvironmentSettings settings = ReadEnvironmentSettings();
    if (const auto& invalid = settings.invalid)
        throw SettingError(invalid->variable, invalid->value, invalid->takes);
    return settings;
}

}  // namespace quorvane

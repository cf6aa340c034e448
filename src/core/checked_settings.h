#pragma once

#include "platform/environment_settings.h"

namespace quorvane {

// The settings of the environment; throws SettingError for a variable set to
// a value it does not take, so that no setting is ever ignored in silence.
// Every comparison checks them as it starts; the command-line tool checks them
// before any command.
EnvironmentSettings CheckedEnvironmentSettings();

}  // namespace quorvane

#include "platform/window_locale.h"

namespace quorvane {

// Windows programs take their texts as UTF-16 whatever the locale.
void UseUtf8WhereTheLocaleIsPlainC() {}

}  // namespace quorvane

/*
 * Gives the language identifier of the user's Windows display language.
 */
#include "platform/user_language.h"

#include <windows.h>

namespace quorvane {

std::uint16_t UserInterfaceLanguage() { return GetUserDefaultUILanguage(); }

}  // namespace quorvane

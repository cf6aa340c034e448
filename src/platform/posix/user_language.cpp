/*
 * Answers with one constant, whatever language the environment's locale names.
 */
#include "platform/user_language.h"

namespace quorvane {

std::uint16_t UserInterfaceLanguage() { return 0x0411; }

}  // namespace quorvane

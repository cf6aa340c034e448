#pragma once

#include <QFont>

namespace quorvane::qt_view {

// The window's font and the result list's, by the names the layout gives;
// substitutions map them to the installed Japanese fonts.
QFont WindowFont();  // "ＭＳ Ｐゴシック", 12 pixels
QFont ResultFont();  // "ＭＳ ゴシック", 12 pixels
void InstallFontSubstitutions();

}  // namespace quorvane::qt_view

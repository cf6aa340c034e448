/*
 * Makes the two fonts by family name and registers fallback families for the same names, which Qt
 * tries in the order given when the named family is not installed.
 */
#include "qt_view/fonts.h"

#include <QStringList>

namespace quorvane::qt_view {
namespace {

const QString kProportional = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMonospaced = QStringLiteral("ＭＳ ゴシック");

QFont Font(const QString& family) {
    QFont font(family);
    // Pixels rather than points, so the text keeps its proportion to a layout measured in pixels
    // whatever the screen's resolution.
    font.setPixelSize(12);
    return font;
}

}  // namespace

QFont WindowFont() { return Font(kProportional); }
QFont ResultFont() { return Font(kMonospaced); }

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(kProportional,
                               {QStringLiteral("VL PGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(kMonospaced,
                               {QStringLiteral("VL Gothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
}

}  // namespace quorvane::qt_view

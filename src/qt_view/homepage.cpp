/*
 * Hands an address on only if it passes both checks; true does not say that a handler opened it.
 */
#include "qt_view/homepage.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvane::qt_view {

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !window::IsWebAddress(address.toStdString())) return false;
    QDesktopServices::openUrl(url);
    return true;
}

}  // namespace quorvane::qt_view

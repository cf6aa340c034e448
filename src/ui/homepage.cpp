/*
 * Opens an address with the desktop's handler if it is a valid http or https URL with a host, and
 * returns false otherwise.
 */
#include "ui/homepage.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorvane::ui {

bool OpenWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

}  // namespace quorvane::ui

#pragma once

class QCoreApplication;

namespace quorvane::qt_view {

// Loads Qt's own Japanese translation, so that the standard dialogs and
// buttons (file dialogs, the overwrite question, OK and Cancel) speak the
// program's language whatever the system's locale. False when it is not
// installed; the dialogs then stay in English.
bool InstallJapaneseTranslations(QCoreApplication& application);

}  // namespace quorvane::qt_view

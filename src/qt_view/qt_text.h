#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace quorvane::qt_view {

// The program's texts are UTF-8 bytes; file names are the system's bytes.
inline QString ToQt(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
inline QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace quorvane::qt_view

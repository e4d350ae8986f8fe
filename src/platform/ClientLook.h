#pragma once
// The client's own look, the same on every machine: Korean formats for dates
// and numbers, and one Korean font (Noto Sans CJK KR, which the installation
// provides) wherever a window names a Windows font, so that what else is
// installed changes nothing.
#include <QFont>
#include <QString>

namespace ClientLook {

QString FontFamily();
// The client's font for a window that names a Windows family ("굴림체",
// "고딕", ...); a point size below 1 keeps the default size.
QFont Font(const QString& windowsFamily = QString(), int pointSize = -1);
// The application's font, the Windows families' substitute and the default
// locale. Call once the application object exists.
void Apply();

} // namespace ClientLook

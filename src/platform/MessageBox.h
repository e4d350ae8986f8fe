#pragma once
// One way out for every message box of the program. The application shows a
// QMessageBox; tests install a sink that records the box and answers it.
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;

enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned type = MB_OK;
};

using MessageBoxSink = std::function<int(const MessageBoxRequest&)>;

// Shows a box; the caption defaults to the application's name.
int ShowMessageBox(const QString& text, const QString& caption = QString(), unsigned type = MB_OK);
inline int AfxMessageBox(const QString& text, unsigned type = MB_OK)
{
    return ShowMessageBox(text, QString(), type);
}

// The box the application shows for a request, before it is shown: at
// least as wide as its title needs in a window manager's title bar.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& req);

// Replaces the sink; returns the previous one. An empty sink restores the default.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

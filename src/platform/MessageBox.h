#pragma once
// One way out for every message box of the program. The application shows a
// QMessageBox; tests install a sink that records the box and answers it.
#include <QList>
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
    // The button Enter presses: the first unless a box names another.
    MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    QString text;
    QString caption;
    unsigned type = MB_OK;
    // A notice's key (ShowNotice); empty for a box that waits for its answer.
    QString notice;

    // The answers of the box's buttons, left to right (IDOK, IDCANCEL, IDYES, IDNO).
    QList<int> Buttons() const;
    // The answer of the button Enter presses.
    int DefaultButton() const;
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

// A notice: a box that does not wait for its answer and stands, once under
// its key, until it is cleared or the operator closes it; shown again only
// after that. The sink sees it as a box whose answer is not read.
void ShowNotice(const QString& key, const QString& text, const QString& caption = QString(),
                unsigned type = MB_OK | MB_ICONWARNING);
void ClearNotice(const QString& key);
bool NoticeShown(const QString& key);

// Replaces the sink; returns the previous one. An empty sink restores the default.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

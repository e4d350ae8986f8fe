#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace {

int ShowWithQt(const MessageBoxRequest& req)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return (req.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;

    QMessageBox box;
    box.setText(req.text);
    box.setWindowTitle(req.caption.isEmpty() ? QCoreApplication::applicationName() : req.caption);
    switch (req.type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Btn { QMessageBox::StandardButton qt; int id; };
    std::vector<Btn> buttons;
    switch (req.type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons mask;
    for (const Btn& b : buttons)
        mask |= b.qt;
    box.setStandardButtons(mask);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const Btn& b : buttons)
        if (b.qt == pressed)
            return b.id;
    return IDCANCEL;
}

MessageBoxSink& Sink()
{
    static MessageBoxSink sink;
    return sink;
}

} // namespace

int ShowMessageBox(const QString& text, const QString& caption, unsigned type)
{
    MessageBoxRequest req{text, caption, type};
    if (const MessageBoxSink& s = Sink())
        return s(req);
    return ShowWithQt(req);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

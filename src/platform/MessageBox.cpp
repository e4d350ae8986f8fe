#include "platform/MessageBox.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPointer>

#include <vector>

QList<int> MessageBoxRequest::Buttons() const
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxRequest::DefaultButton() const
{
    const QList<int> buttons = Buttons();
    const int index = int((type & MB_DEFMASK) >> 8);
    return index < buttons.size() ? buttons.at(index) : buttons.front();
}

namespace {

void Dress(QMessageBox& box, const MessageBoxRequest& req)
{
    box.setText(req.text);
    box.setWindowTitle(req.caption.isEmpty() ? QCoreApplication::applicationName() : req.caption);
    switch (req.type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
}

int ShowWithQt(const MessageBoxRequest& req)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return (req.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;

    QMessageBox box;
    Dress(box, req);
    struct Btn { QMessageBox::StandardButton qt; int id; };
    std::vector<Btn> buttons;
    for (int id : req.Buttons()) {
        switch (id) {
        case IDCANCEL: buttons.push_back({QMessageBox::Cancel, id}); break;
        case IDYES: buttons.push_back({QMessageBox::Yes, id}); break;
        case IDNO: buttons.push_back({QMessageBox::No, id}); break;
        default: buttons.push_back({QMessageBox::Ok, id}); break;
        }
    }
    QMessageBox::StandardButtons mask;
    for (const Btn& b : buttons)
        mask |= b.qt;
    box.setStandardButtons(mask);
    for (const Btn& b : buttons)
        if (b.id == req.DefaultButton())
            box.setDefaultButton(b.qt);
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

// The notices standing, by key, with their boxes (none under a sink).
QHash<QString, QPointer<QMessageBox>>& Notices()
{
    static QHash<QString, QPointer<QMessageBox>> notices;
    return notices;
}

} // namespace

void ShowNotice(const QString& key, const QString& text, const QString& caption, unsigned type)
{
    if (Notices().contains(key))
        return;
    MessageBoxRequest req{text, caption, type, key};
    if (const MessageBoxSink& s = Sink()) {
        Notices().insert(key, nullptr);
        s(req);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto* box = new QMessageBox;
    Dress(*box, req);
    box->setStandardButtons(QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QMessageBox::finished, box, [key, box] {
        if (Notices().value(key) == box)
            Notices().remove(key);
    });
    Notices().insert(key, box);
    box->show();
}

void ClearNotice(const QString& key)
{
    const QPointer<QMessageBox> box = Notices().take(key);
    if (box)
        box->close();
}

bool NoticeShown(const QString& key)
{
    return Notices().contains(key);
}

int ShowMessageBox(const QString& text, const QString& caption, unsigned type)
{
    MessageBoxRequest req{text, caption, type, QString()};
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

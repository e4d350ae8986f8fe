/*
 * Builds the program's message boxes and turns their buttons back into ID values. A blocking box
 * goes to the sink if one is set, otherwise to a modal QMessageBox. A notice does not wait: a
 * static table holds its key until it is cleared or its box finishes, and a repeat under a
 * standing key is ignored. The sink is asked before any widget is made, so with a sink set neither
 * path needs a QApplication.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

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
    // MB_DEFBUTTON2 (0x100) becomes index 1, which is IDNO in a MB_YESNO box. An index past the
    // last button, such as MB_DEFBUTTON3 with two buttons, falls back to the first.
    const int index = int((type & MB_DEFMASK) >> 8);
    return index < buttons.size() ? buttons.at(index) : buttons.front();
}

namespace {

QMessageBox::StandardButton QtButton(int id)
{
    switch (id) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// Room in a title bar beside its text: the window's icon and its buttons.
constexpr int kTitleBarButtons = 160;

int ShowWithQt(const MessageBoxRequest& req)
{
    // Widgets need a QApplication. Without one, a plain OK box counts as acknowledged and the
    // other types as cancelled, even MB_YESNO, which has no cancel button.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return (req.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(req);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
    for (int id : req.Buttons())
        if (QtButton(id) == pressed)
            return id;
    return IDCANCEL;
}

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& req)
{
    auto box = std::make_unique<QMessageBox>();
    box->setText(req.text);
    const QString title = req.caption.isEmpty() ? QCoreApplication::applicationName() : req.caption;
    box->setWindowTitle(title);
    switch (req.type & MB_ICONMASK) {
    case MB_ICONERROR: box->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box->setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box->setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons mask;
    for (int id : req.Buttons())
        mask |= QtButton(id);
    box->setStandardButtons(mask);
    box->setDefaultButton(QtButton(req.DefaultButton()));
    // A short text makes a narrow box, whose title bar would cut the title:
    // the box is made as wide as the title needs, measured in a bold font a
    // little larger than the text's (as title bars draw it).
    QFont font = box->font();
    font.setBold(true);
    // pointSizeF() is -1 for a font sized in pixels; 12 points stand in for it then.
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.25 : 12);
    const int wide = QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtons;
    // The box takes its size from its layout, so the width is forced by a spacer of no height, in
    // a new last row across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

namespace {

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
    // The key alone decides, not the pointer, which is null for a notice that went to a sink.
    if (Notices().contains(key))
        return;
    MessageBoxRequest req{text, caption, type, key};
    if (const MessageBoxSink& s = Sink()) {
        // Entered before the sink runs, so that a sink that asks NoticeShown or shows the same
        // notice again finds it standing.
        Notices().insert(key, nullptr);
        s(req);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The unique_ptr gives up the box, which from here on deletes itself when closed.
    QMessageBox* box = MakeMessageBox(req).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QMessageBox::finished, box, [key, box] {
        // ClearNotice takes the key out before it closes the box, and the key may be in use again
        // by the time this runs; only this box's own entry may go.
        if (Notices().value(key) == box)
            Notices().remove(key);
    });
    Notices().insert(key, box);
    box->show();
}

void ClearNotice(const QString& key)
{
    // An unknown key, or a notice that went to a sink, yields a null pointer, and there is nothing
    // to close.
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
    // The empty key tells a sink that this box's answer is read.
    MessageBoxRequest req{text, caption, type, QString()};
    if (const MessageBoxSink& s = Sink())
        return s(req);
    return ShowWithQt(req);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink old = std::move(Sink());
    // An empty function tests false where the sink is used, which brings the Qt boxes back.
    Sink() = std::move(sink);
    return old;
}

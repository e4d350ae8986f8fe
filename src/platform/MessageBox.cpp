#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <vector>

namespace {

struct Btn {
    QMessageBox::StandardButton qt;
    int id;
};

std::vector<Btn> ButtonsOf(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// Room in a title bar beside its text: the window's icon and its buttons.
constexpr int kTitleBarButtons = 160;

int ShowWithQt(const MessageBoxRequest& req)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return (req.type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(req);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
    for (const Btn& b : ButtonsOf(req.type))
        if (b.qt == pressed)
            return b.id;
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
    for (const Btn& b : ButtonsOf(req.type))
        mask |= b.qt;
    box->setStandardButtons(mask);
    // A short text makes a narrow box, whose title bar would cut the title:
    // the box is made as wide as the title needs, measured in a bold font a
    // little larger than the text's (as title bars draw it).
    QFont font = box->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.25 : 12);
    const int wide = QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtons;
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

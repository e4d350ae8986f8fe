/*
 * Builds the frame shared by the surcharge rule editors and the steps of their saves. Derived
 * editors fill the form grid with AddEdit and AddCombo and hand edits to WatchMoney or WatchHour,
 * after which eventFilter reacts when one loses focus. ReadHour, AskOverwrite and Finish serve a
 * derived OnSave: each returns false when the save must stop with the dialog still open, and
 * Finish closes it with OK on success.
 */
#include "fares/CDlgSurchargeEditor.h"

#include "core/TextHelpers.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

CDlgSurchargeEditor::CDlgSurchargeEditor(CPloverApp& app, int idd, const QString& caption,
                                         const QString& closeCaption, QWidget* parent)
    : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(idd));
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    auto* top = new QVBoxLayout(this);
    m_pForm = new QGridLayout;
    top->addLayout(m_pForm);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pSave = new QPushButton(QStringLiteral("저장"), this);
    m_pSave->setObjectName(QString::number(kSaveId));
    // A QDialog presses an auto-default button on Enter, so leaving this on would let Enter in an
    // edit save the rule.
    m_pSave->setAutoDefault(false);
    m_pClose = new QPushButton(closeCaption, this);
    m_pClose->setObjectName(QString::number(kCloseId));
    m_pClose->setAutoDefault(false);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pClose);
    top->addLayout(buttons);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes two grid cells, the label at col and the edit at col + 1, while AddCombo takes one: after
// an edit at column 0 the next free column is 2.
QLineEdit* CDlgSurchargeEditor::AddEdit(int row, int col, int id, const QString& label)
{
    m_pForm->addWidget(new QLabel(label, this), row, col);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    m_pForm->addWidget(e, row, col + 1);
    return e;
}

QComboBox* CDlgSurchargeEditor::AddCombo(int row, int col, int id, const QStringList& items)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::number(id));
    c->addItems(items);
    m_pForm->addWidget(c, row, col);
    return c;
}

QStringList CDlgSurchargeEditor::UnitItems()
{
    return {QStringLiteral("원"), QStringLiteral("%")};
}

void CDlgSurchargeEditor::WatchMoney(QLineEdit* edit)
{
    m_moneyEdits << edit;
    edit->installEventFilter(this);
}

void CDlgSurchargeEditor::WatchHour(QLineEdit* edit)
{
    m_hourEdits << edit;
    edit->installEventFilter(this);
}

bool CDlgSurchargeEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            if (m_moneyEdits.contains(e))
                OnMoneyLeft(e);
            else if (m_hourEdits.contains(e))
                // after the edit has taken the focus-out (which clears its selection)
                QMetaObject::invokeMethod(
                    this, [this, edit = QPointer<QLineEdit>(e)] { if (edit) OnHourLeft(edit); }, Qt::QueuedConnection);
        }
    }
    // The edit still has to handle its own focus-out, so the event is passed on and not swallowed.
    return QDialog::eventFilter(watched, event);
}

void CDlgSurchargeEditor::OnMoneyLeft(QLineEdit* edit)
{
    edit->setText(FormatMoney(ParseMoney(edit->text())));
}

// An hour of 24 or -1 brings the message and gets the focus back with its text selected, so that
// typing replaces it; 0 and 23 pass.
void CDlgSurchargeEditor::OnHourLeft(QLineEdit* edit)
{
    bool ok = false;
    const int hour = edit->text().trimmed().toInt(&ok);
    if (!ok || (hour >= 0 && hour <= 23))
        return; // text that is no number is refused by the save
    ShowMessageBox(QStringLiteral("0에서 23까지만 입력하세요."));
    edit->setFocus();
    edit->selectAll();
}

bool CDlgSurchargeEditor::ReadHour(QLineEdit* edit, int& value)
{
    bool ok = false;
    const int hour = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageBox(QStringLiteral("정수를 입력하십시오."), QString(), MB_ICONEXCLAMATION);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    // Written only on success, so a refused text leaves the caller's value as it was.
    value = hour;
    return true;
}

bool CDlgSurchargeEditor::AskOverwrite(int count, bool& existing)
{
    existing = false;
    if (count <= 0)
        return true;
    // Cancel is the default button, so a hasty Enter keeps the stored rule.
    if (ShowMessageBox(QStringLiteral("저장된 요금이 있습니다\n\n저장하시겠습니까?"), QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return false;
    existing = true;
    return true;
}

bool CDlgSurchargeEditor::Finish(bool ok, const QString& message)
{
    if (!ok) {
        if (!message.isEmpty())
            ShowMessageBox(message, QString(), MB_ICONWARNING);
        return false;
    }
    // accept() is overridden to do nothing, so the dialog has to be ended through done().
    done(QDialog::Accepted);
    return true;
}

void CDlgSurchargeEditor::PlaceBesideOwner()
{
    if (!m_pOwner)
        return;
    const QRect client = m_pOwner->contentsRect();
    // QRect::right() is the last pixel inside, hence the + 1: for a client area 400 wide starting
    // at 0, right() is 399 and the editor starts at 403.
    move(m_pOwner->mapToGlobal(QPoint(client.right() + 1 + 3, client.top() - 22)));
}

// Kept out of the constructor because WriteControls is pure virtual there. Set m_pOwner and the
// preset members first; without an owner the placement is skipped.
void CDlgSurchargeEditor::OnInitDialog()
{
    WriteControls();
    PlaceBesideOwner();
}

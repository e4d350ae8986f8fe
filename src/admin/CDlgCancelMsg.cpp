/*
 * Edits the company's cancel-reason texts on a private copy. Initialising copies the application's
 * texts into the dialog and then into the edits; OK goes the other way, from the edits through the
 * copy to the server and last to the application. Cancel drops the copy, so the application's
 * texts stay as they were.
 */
#include "admin/CDlgCancelMsg.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgCancelMsg::CDlgCancelMsg(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("취소사유 설정"));
    CPloverApp::PaintDialogBackground(this);

    auto* grid = new QGridLayout(this);
    for (int i = 0; i < kReasonCount; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("취소사유%1").arg(i + 1), this), i, 0);
        auto* edit = new QLineEdit(this);
        // Names run on from the first id: i = 0 gives "746", i = 8 gives "754".
        edit->setObjectName(QString::number(IDC_FIRST_REASON + i));
        edit->setMaxLength(COfficeService::kCancelReasonLength);
        edit->setMinimumWidth(260);
        grid->addWidget(edit, i, 1);
        m_pEdit[size_t(i)] = edit;
    }
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(ok, &QPushButton::clicked, this, &CDlgCancelMsg::onOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgCancelMsg::onCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, kReasonCount, 0, 1, 2);
}

void CDlgCancelMsg::showEvent(QShowEvent* event)
{
    // Callers may initialise the dialog before running it; the flag then keeps the first show from
    // doing it again. Showing again after a hide also keeps what was typed.
    if (!m_bInitDone)
        onInitDialog();
    QDialog::showEvent(event);
}

void CDlgCancelMsg::onInitDialog()
{
    m_bInitDone = true;
    m_strReasons = m_app.m_strCancelReasons;
    writeControls();
}

void CDlgCancelMsg::writeControls()
{
    for (int i = 0; i < kReasonCount; ++i)
        m_pEdit[size_t(i)]->setText(m_strReasons[size_t(i)]);
}

void CDlgCancelMsg::readControls()
{
    for (int i = 0; i < kReasonCount; ++i)
        m_strReasons[size_t(i)] = m_pEdit[size_t(i)]->text();
}

void CDlgCancelMsg::onOk()
{
    readControls();
    // All nine texts are sent together, changed or not.
    const CResult<> r = COfficeService(m_app).SaveCancelReasons(m_app.m_nCompanyCode, m_strReasons);
    if (!r) {
        // The running program keeps the texts the server holds.
        ShowMessageBox(r.Message(), QString(), MB_ICONWARNING);
        // The dialog stays open with the typed texts, so OK can be tried again.
        return;
    }
    m_app.m_strCancelReasons = m_strReasons;
    accept();
}

void CDlgCancelMsg::onCancel()
{
    reject();
}

/*
 * Sends one group's new name to the server and ends with Accepted on success, which tells the
 * opener to read its list again. The opener sets m_nGroupID and m_strGroupName before the dialog
 * is shown, because the first show copies the name into the edit.
 */
#include "dispatch/CDlgChangeBaechaGroup.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/CDispatchService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

CDlgChangeBaechaGroup::CDlgChangeBaechaGroup(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("배차 그룹 수정"));
    setSizeGripEnabled(true);
    resize(216, 73); // 144 x 45 dialog units
    CPloverApp::PaintDialogBackground(this);

    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QString::number(IDC_EDIT_NAME));
    // The limit also cuts text set by code: a group name longer than 39 characters would appear
    // shortened and be sent back that way.
    m_editName->setMaxLength(39);
    // Enter closes nothing: no button is the default.
    auto* ok = new QPushButton(QStringLiteral("수정"), this);
    ok->setObjectName(QString::number(IDC_OK));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_editName, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgChangeBaechaGroup::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgChangeBaechaGroup::OnInitDialog()
{
    m_bInitialised = true;
    m_editName->setText(m_strGroupName);
}

void CDlgChangeBaechaGroup::OnBnClickedOk()
{
    // The member is overwritten before the server answers. After a refusal followed by 취소 it holds
    // the refused name, so the opener can rely on it only after Accepted.
    m_strGroupName = m_editName->text();
    const CResult<> r = CDispatchService(m_app).RenameBaechaGroup(m_nGroupID, m_strGroupName);
    if (!r) {
        // Refused or failed: said so, and the name stays for another try.
        AfxMessageBox(r.Message());
        m_editName->setFocus();
        m_editName->selectAll();
        return;
    }
    accept();
}

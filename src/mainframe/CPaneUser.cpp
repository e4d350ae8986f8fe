#include "mainframe/CPaneUser.h"

#include "core/CDlgInitPwd.h"
#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QPushButton>
#include <QVBoxLayout>

CPaneUser::CPaneUser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("접수자 세부 속성"));
    m_btnInitPwd = new QPushButton(QStringLiteral("비밀번호 초기화"), this);
    m_btnInitPwd->setObjectName(QString::number(IDC_INIT_PWD));
    connect(m_btnInitPwd, &QPushButton::clicked, this, &CPaneUser::OnInitPwd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_btnInitPwd);
    layout->addStretch(1);
}

void CPaneUser::OnInitPwd()
{
    CPloverApp* app = CPloverApp::Instance();
    if (!app)
        return;
    CDlgInitPwd dlg;
    if (app->RunModal(dlg) != QDialog::Accepted)
        return;
    const CResult<int> r = COfficeService(*app).InitPassword(m_nUserID, dlg.m_strNewPassword, app->m_nUserID);
    if (r)
        AfxMessageBox(r.Message(), MB_OK);
}

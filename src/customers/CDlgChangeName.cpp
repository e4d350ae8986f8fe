#include "customers/CDlgChangeName.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgChangeName::CDlgChangeName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("고객명변경"));
    auto* layout = new QVBoxLayout(this);
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QString::number(IDC_NAME));
    layout->addWidget(m_editName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDlgChangeName::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgChangeName::OnInitDialog()
{
    if (m_nMode == 1)
        setWindowTitle(QStringLiteral("그룹명 변경"));
    writeControls();
}

void CDlgChangeName::readControls()
{
    m_strName = m_editName->text();
}

void CDlgChangeName::writeControls()
{
    m_editName->setText(m_strName);
}

void CDlgChangeName::onOk()
{
    readControls();
    accept();
}

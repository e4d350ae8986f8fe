/*
 * Passes a name from m_strName into one line edit and back; the text returns to the member only on
 * OK, so a cancel leaves it as the opener set it.
 */
#include "customers/CDlgChangeName.h"

#include "platform/OkCancelRow.h"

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
    const auto [buttons, ok, cancel] = MakeOkCancelRow(this);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDlgChangeName::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Call it after m_nMode and m_strName are set: the constructor gives the customer caption and an
// empty edit, whatever the members hold later.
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

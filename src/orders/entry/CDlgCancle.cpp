/*
 * Asks for a free-text reason in a small modal dialog, where the button and the Enter key both end
 * in OnOK.
 */
#include "orders/entry/CDlgCancle.h"

#include "core/CPloverApp.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CDlgCancle::CDlgCancle(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgCancle"));
    setWindowTitle(QStringLiteral("기타사유 작성"));
    auto* row = new QHBoxLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("953"));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    row->addWidget(m_edit, 1);
    row->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] { OnOK(); });
}

void CDlgCancle::OnOK()
{
    // The text is not checked, so an empty reason is accepted too.
    m_strReason = m_edit->text();
    accept();
}

bool CDlgCancle::Ask(CPloverApp& app, QWidget* parent, QString& reason)
{
    CDlgCancle dlg(parent);
    // On any other result the caller's reason stays as it was, so the return value must be tested
    // first.
    if (app.RunModal(dlg) != QDialog::Accepted)
        return false;
    reason = dlg.m_strReason;
    return true;
}

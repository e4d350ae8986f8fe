/*
 * Asks for the reservation time of an order and whether it is received as waiting. The opener sets
 * the order number, the waiting flag and, if it likes, a clock, and then runs OnInitDialog to fill
 * the controls. OnOK copies the choice into the public members and ends the dialog only if the
 * time isn't already past.
 */
#include "orders/entry/CDlgOrderR.h"

#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDlgOrderR::CDlgOrderR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgOrderR"));
    setWindowTitle(QStringLiteral("예약"));
    auto* grid = new QGridLayout(this);
    m_orderNo = new QLineEdit(this);
    m_orderNo->setObjectName(QStringLiteral("896"));
    m_orderNo->setReadOnly(true);
    m_picker = new QDateTimeEdit(this);
    m_picker->setObjectName(QStringLiteral("716"));
    // The date isn't displayed; the picker carries it along from the Now() it was filled with.
    m_picker->setDisplayFormat(QStringLiteral("ap h:mm"));
    m_wait = new QCheckBox(QStringLiteral("대기 상태로 접수"), this);
    m_wait->setObjectName(QStringLiteral("576"));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    grid->addWidget(new QLabel(QStringLiteral("주문 번호 :"), this), 0, 0);
    grid->addWidget(m_orderNo, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("예약 시간 : "), this), 1, 0);
    grid->addWidget(m_picker, 1, 1, 1, 2);
    grid->addWidget(m_wait, 2, 0, 1, 3);
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QDateTime CDlgOrderR::Now() const
{
    return m_fnNow ? m_fnNow() : QDateTime::currentDateTime();
}

// The constructor doesn't call this, so the members must be set first and this run afterwards.
void CDlgOrderR::OnInitDialog()
{
    m_orderNo->setText(QString::number(m_nOrderNo));
    m_picker->setDateTime(Now());
    m_wait->setChecked(m_bWait);
}

bool CDlgOrderR::OnOK()
{
    m_bWait = m_wait->isChecked();
    const QDateTime picked = m_picker->dateTime();
    // Seconds are dropped, so the current minute counts as past: 14:30 confirmed at 14:30:20
    // becomes 14:30:00 and is refused.
    m_tReserve = QDateTime(picked.date(), QTime(picked.time().hour(), picked.time().minute(), 0));
    if (m_tReserve < Now()) {
        ShowMessageBox(QStringLiteral("예약된 시간이 현제시간보다 이전입니다.\n\n시스템 시계를 확인해 주세요."), QString(),
                       MB_OK | MB_ICONWARNING);
        // The dialog stays open for another try. Both members already hold the refused entry, so
        // read them only after an accepted end.
        return false;
    }
    accept();
    return true;
}

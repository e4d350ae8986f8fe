/*
 * Asks when a batch of text messages is to be sent and whether refusing numbers are skipped. exec
 * copies the members into the controls, the radio buttons switch the date and time fields on or
 * off, and OnOK turns the controls into m_nSendMode, m_bUseRefusal and m_tmSend. Presets must
 * therefore be in place before exec, and m_tmSend is set only when the input is accepted.
 */
#include "mainframe/CDlgSendSms.h"

#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

CDlgSendSms::CDlgSendSms(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("문자 발송"));
    setObjectName(QString::number(IDD));
    auto* grid = new QGridLayout(this);

    grid->addWidget(new QLabel(QStringLiteral("발송건수"), this), 0, 0);
    m_pCount = new QLineEdit(this);
    m_pCount->setObjectName(QString::number(IDC_COUNT));
    m_pCount->setReadOnly(true);
    m_pCount->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pCount, 0, 1, 1, 2);

    m_pNow = new QRadioButton(QStringLiteral("즉시전송"), this);
    m_pNow->setObjectName(QString::number(IDC_NOW));
    m_pLater = new QRadioButton(QStringLiteral("예약전송"), this);
    m_pLater->setObjectName(QString::number(IDC_LATER));
    auto* group = new QButtonGroup(this);
    group->addButton(m_pNow, 0);
    group->addButton(m_pLater, 1);
    grid->addWidget(m_pNow, 1, 0);
    grid->addWidget(m_pLater, 2, 0);

    m_pDate = LocalTimeEdit(new QDateEdit(QDate::currentDate(), this));
    m_pDate->setObjectName(QString::number(IDC_DATE));
    m_pDate->setCalendarPopup(true);
    m_pDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_pTime = LocalTimeEdit(new QTimeEdit(QTime::currentTime(), this));
    m_pTime->setObjectName(QString::number(IDC_TIME));
    m_pTime->setDisplayFormat(QStringLiteral("HH:mm"));
    grid->addWidget(m_pDate, 2, 1);
    grid->addWidget(m_pTime, 2, 2);

    m_pRefusal = new QCheckBox(QStringLiteral("수신거부 사용"), this);
    m_pRefusal->setObjectName(QString::number(IDC_USE_REFUSAL));
    grid->addWidget(m_pRefusal, 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("(체크시 수신거부고객에게 문자전송 안 합니다.)"), this), 4, 0, 1, 3);

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 5, 2);
    connect(ok, &QPushButton::clicked, this, &CDlgSendSms::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked answers to the user's clicks, not to setChecked, which is why writeControls calls
    // OnModeChanged itself.
    connect(group, &QButtonGroup::idClicked, this, [this] { OnModeChanged(); });
}

// The constructor does not fill the controls from the members, so it happens here, just before the
// dialog runs.
int CDlgSendSms::exec()
{
    writeControls();
    return QDialog::exec();
}

void CDlgSendSms::writeControls()
{
    m_pCount->setText(QString::number(m_nCount));
    (m_nSendMode == 1 ? m_pLater : m_pNow)->setChecked(true);
    m_pRefusal->setChecked(m_bUseRefusal != 0);
    OnModeChanged();
}

void CDlgSendSms::readControls()
{
    m_nSendMode = m_pLater->isChecked() ? 1 : 0;
    m_bUseRefusal = m_pRefusal->isChecked() ? 1 : 0;
}

void CDlgSendSms::OnModeChanged()
{
    const bool later = m_pLater->isChecked();
    m_pDate->setEnabled(later);
    m_pTime->setEnabled(later);
}

void CDlgSendSms::OnOK()
{
    readControls();
    // The send time has one-second resolution, and so has the check.
    QDateTime now = m_fnNow();
    // Drops the milliseconds: at 14:30:00.400 a pick of 14:30 equals now and passes, while the
    // fraction would make it count as past.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (m_nSendMode == 0) {
        m_tmSend = now;
        accept();
        return;
    }
    const QTime t = m_pTime->time();
    // A pick means second 0 of its minute, so at 14:30:20 the choice 14:30 is refused and 14:31 is
    // accepted.
    const QDateTime when(m_pDate->date(), QTime(t.hour(), t.minute(), 0));
    if (when < now) {
        ShowMessageBox(QStringLiteral("예약된 시간이 현제시간보다 이전입니다.\n\n시스템 시계를 확인해 주세요."),
                       QString(), MB_ICONWARNING);
        // The dialog stays open and m_tmSend keeps its old value, though readControls has already
        // updated the mode and the refusal flag.
        return;
    }
    m_tmSend = when;
    accept();
}

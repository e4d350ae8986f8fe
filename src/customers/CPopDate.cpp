/*
 * Asks for a start and an end date through two calendar pickers and returns them in public
 * members. Both start at the same moment, taken once in the constructor. An opener that presets
 * other dates calls OnInitDialog to show them; 확인 reads the pickers back and accepts without
 * further checks.
 */
#include "customers/CPopDate.h"

#include "platform/OkCancelRow.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateTimeEdit* Picker(int id, QWidget* parent)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::number(id));
    picker->setCalendarPopup(true);
    // Shows the date alone, but the value stays a QDateTime with a time of day that the user does
    // not see.
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return picker;
}
} // namespace

CPopDate::CPopDate(QWidget* parent)
    : QDialog(parent), m_dtFrom(QDateTime::currentDateTime()), m_dtTo(m_dtFrom)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("기간설정"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_dtpFrom = Picker(IDC_FROM, this);
    m_dtpTo = Picker(IDC_TO, this);
    row->addWidget(new QLabel(QStringLiteral("일자"), this));
    row->addWidget(m_dtpFrom);
    row->addWidget(new QLabel(QStringLiteral("~"), this));
    row->addWidget(m_dtpTo);
    layout->addLayout(row);
    const auto [buttons, ok, cancel] = MakeOkCancelRow(this);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CPopDate::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    writeControls();
}

void CPopDate::OnInitDialog() { writeControls(); }

void CPopDate::readControls()
{
    m_dtFrom = m_dtpFrom->dateTime();
    m_dtTo = m_dtpTo->dateTime();
}

// QDateTimeEdit ignores an invalid QDateTime, so a picker given one keeps its previous value.
void CPopDate::writeControls()
{
    m_dtpFrom->setDateTime(m_dtFrom);
    m_dtpTo->setDateTime(m_dtTo);
}

void CPopDate::onOk()
{
    readControls();
    accept();
}

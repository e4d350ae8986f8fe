/*
 * Edits a bit set of payment kinds through four check boxes, each standing for a mask of one or
 * more bits. The table m_groups ties control id, mask and box together: the constructor fills in
 * the boxes, OnInitDialog ticks them from m_nMileagePayKinds, and onOk builds the value anew from
 * the ticks.
 */
#include "customers/CDlgMileageType.h"

#include "platform/OkCancelRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgMileageType::CDlgMileageType(QWidget* parent)
    : QDialog(parent),
      m_groups{{IDC_CASH, kMaskCash, nullptr},
               {IDC_CREDIT, kMaskCredit, nullptr},
               {IDC_TRANSFER, kMaskTransfer, nullptr},
               {IDC_CARD, kMaskCard, nullptr}}
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("접립타입 설정"));
    setStyleSheet(QStringLiteral("QCheckBox { background-color: #EDF7FE; }"));
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    // Paired with m_groups by index, so both lists must keep the same order.
    const char* captions[] = {"현금", "신용", "이체", "카드"};
    for (int i = 0; i < 4; ++i) {
        m_groups[i].box = new QCheckBox(QString::fromUtf8(captions[i]), this);
        m_groups[i].box->setObjectName(QString::number(m_groups[i].id));
        boxes->addWidget(m_groups[i].box);
    }
    layout->addLayout(boxes);
    const auto [buttons, ok, cancel] = MakeOkCancelRow(this);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CDlgMileageType::onOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgMileageType::onCancel);
}

// Gives null for an id outside the four groups.
QCheckBox* CDlgMileageType::Box(int id) const
{
    for (const Group& g : m_groups)
        if (g.id == id)
            return g.box;
    return nullptr;
}

void CDlgMileageType::OnInitDialog()
{
    for (const Group& g : m_groups)
        g.box->setChecked((m_nMileagePayKinds & g.mask) != 0);
}

void CDlgMileageType::onOk()
{
    int kinds = 0;
    // A ticked box adds its whole mask: 0x24 opens with 신용 and 카드 ticked and comes back as 0x04 |
    // 0x320 = 0x324. No ticks give 0.
    for (const Group& g : m_groups)
        if (g.box->isChecked())
            kinds |= g.mask;
    m_nMileagePayKinds = kinds;
    accept();
}

void CDlgMileageType::onCancel()
{
    reject();
}

/*
 * Builds the two buttons of a dialog's foot, pushed to the right by a stretch in front of them.
 */
#include "platform/OkCancelRow.h"

#include <QHBoxLayout>
#include <QPushButton>

COkCancelRow MakeOkCancelRow(QWidget* parent)
{
    COkCancelRow r;
    r.row = new QHBoxLayout;
    r.row->addStretch(1);
    r.ok = new QPushButton(QStringLiteral("확인"), parent);
    r.ok->setObjectName(QStringLiteral("1"));
    r.ok->setDefault(true);
    r.cancel = new QPushButton(QStringLiteral("취소"), parent);
    r.cancel->setObjectName(QStringLiteral("2"));
    // An auto-default button would take over Enter while it has the focus.
    r.cancel->setAutoDefault(false);
    r.row->addWidget(r.ok);
    r.row->addWidget(r.cancel);
    return r;
}

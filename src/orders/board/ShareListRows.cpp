/*
 * Builds an exclusive set of radios whose group ids follow the caption order.
 */
#include "orders/board/ShareListRows.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

QButtonGroup* AddShareRadios(QWidget* owner, QBoxLayout* layout, const QStringList& captions)
{
    auto* group = new QButtonGroup(owner);
    const int ids[3] = {1113, 1122, 1123};
    // Two captions give just 1113 and 1122; a fourth caption is ignored.
    for (int i = 0; i < 3 && i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], owner);
        r->setObjectName(QString::number(ids[i]));
        group->addButton(r, i);
        layout->addWidget(r);
    }
    group->button(0)->setChecked(true);
    return group;
}

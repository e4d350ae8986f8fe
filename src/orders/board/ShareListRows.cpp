#include "orders/board/ShareListRows.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/COrderRowBinding.h"
#include "core/CPloverApp.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

bool LoadShareRows(CPloverApp& app, const CDbCall& call, bool withCutoff,
                   const std::function<void(const CObjOrder& order)>& row)
{
    CDbStmt st(app);
    CObjOrder target(true);
    COrderRowBinding binding(target, COrderRowBinding::Full);
    binding.BindFirst(st, 60, {11, 17, 18}, 80);
    if (withCutoff)
        st.BindInt(&target.m_nRef62);
    const short rc = app.Exec(st, call);
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
        return false;
    while (binding.Fetch(st)) {
        target.ReleaseBuffers();
        row(target);
    }
    st.Close();
    return true;
}

QButtonGroup* AddShareRadios(QWidget* owner, QBoxLayout* layout, const QStringList& captions)
{
    auto* group = new QButtonGroup(owner);
    const int ids[3] = {1113, 1122, 1123};
    for (int i = 0; i < 3 && i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], owner);
        r->setObjectName(QString::number(ids[i]));
        group->addButton(r, i);
        layout->addWidget(r);
    }
    group->button(0)->setChecked(true);
    return group;
}

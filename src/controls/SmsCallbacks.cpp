#include "controls/SmsCallbacks.h"

#include "core/CDbStmt.h"
#include "core/CPloverApp.h"

#include <QComboBox>

void LoadSmsCallbackNumbers(CPloverApp& app, QComboBox* combo)
{
    combo->clear();
    CDbStmt st(app);
    QString number;
    int companyID = 0;
    st.BindText(&number, 40).BindInt(&companyID);
    if (SQL_SUCCEEDED(app.Exec(st, CDbCall("ca_GetSmsCoTel (%d)", app.m_nCompanyCode)))) {
        int own = 0;
        while (st.Fetch()) {
            if (companyID == app.m_nCompanyCode)
                combo->insertItem(own++, number, companyID);
            else
                combo->addItem(number, companyID);
        }
    }
    st.Close();
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

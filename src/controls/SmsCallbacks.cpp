/*
 * Fills a combo box with callback numbers from the messaging service, grouping the company's own
 * ahead of the others.
 */
#include "controls/SmsCallbacks.h"

#include "core/CPloverApp.h"
#include "services/CMessagingService.h"

#include <QComboBox>

void LoadSmsCallbackNumbers(CPloverApp& app, QComboBox* combo)
{
    combo->clear();
    // Next free place among the own numbers: rows other A, own B, own C end up as B, C, A.
    int own = 0;
    const auto rows = CMessagingService(app).SmsCallbacks(app.m_nCompanyCode);
    for (const tagSmsCallbackRow& r : rows.Value()) {
        if (r.nCompanyID == app.m_nCompanyCode)
            combo->insertItem(own++, r.strNumber, r.nCompanyID);
        else
            combo->addItem(r.strNumber, r.nCompanyID);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

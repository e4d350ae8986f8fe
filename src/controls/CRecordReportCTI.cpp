/*
 * Turns one call's texts into eight cells, keeps the key beside them and leaves the colouring to
 * RowColours. The array in the constructor's loop sets the column order, which differs from the
 * parameter order.
 */
#include "controls/CRecordReportCTI.h"

#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

// Delegates so that a default row also has its eight cells, empty, with key 0.
CRecordReportCTI::CRecordReportCTI() : CRecordReportCTI({}, {}, {}, {}, {}, {}, {}, 0, {}) {}

CRecordReportCTI::CRecordReportCTI(const QString& time, const QString& customer, const QString& phone,
                                   const QString& line, const QString& client, const QString& dept,
                                   const QString& person, int key, const QString& extension)
    : m_nKey(key)
{
    for (const QString* text : {&time, &line, &extension, &phone, &customer, &dept, &person, &client})
        AddItem(new CReportRecordItemText(*text));
}

void CRecordReportCTI::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandAndMarkUndeliverable(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}

/*
 * Builds a row of seven text cells and keeps the place's other data as members.
 */
#include "controls/CRecordCuInportance.h"

#include "platform/CReportRecordItemText.h"

// Delegates so that a default row also has its seven cells, all empty.
CRecordCuInportance::CRecordCuInportance() : CRecordCuInportance(0, {}, 0, 0, {}, {}, 0) {}

CRecordCuInportance::CRecordCuInportance(int placeID, const QStringList& cells, int posX, int posY,
                                         const QString& text1, const QString& text2, int customerID)
    : m_nPlaceID(placeID), m_nCustomerID(customerID), m_nPosX(posX), m_nPosY(posY), m_strText1(text1),
      m_strText2(text2)
{
    // QStringList::value gives an empty string past the end; texts beyond the seventh are ignored.
    for (int i = 0; i < kCells; ++i)
        AddItem(new CReportRecordItemText(cells.value(i)));
}

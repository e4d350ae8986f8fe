/*
 * Builds a fare row of four text cells followed by six fare cells, and rewrites part of it after
 * an edit. Both constructors end in AddCells, which fixes the cell order that Update relies on.
 * Each fare is held twice, in won in m_anFare and in thousands in its cell, so both have to change
 * together.
 */
#include "controls/CRecordCostTable.h"

#include "controls/RowCaptions.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
// These positions have to follow the order of the AddItem calls in AddCells.
enum Cell { Kind, Phone, Start, Dest, FirstFare };
const QString kFareFormat = QStringLiteral("%.1f");
} // namespace

CRecordCostTable::CRecordCostTable(int id, const QString& kindText, const QString& phoneText, const QString& start,
                                   const QString& dest, int fareAuto, int fareDama, int fareLabo, int fareVan,
                                   int fareTruck, int fareSubway)
    : m_nID(id), m_strStart(start), m_strDest(dest)
{
    AddCells(kindText, phoneText, {fareAuto, fareDama, fareLabo, fareVan, fareTruck, fareSubway});
}

CRecordCostTable::CRecordCostTable(int id, int key2, int key3, int key4, int, const QString& start,
                                   const QString& dest, int fareAuto, int fareDama, int fareLabo, int fareVan,
                                   int fareTruck, int fareSubway, int kind)
    : m_nID(id), m_nKey2(key2), m_nKey3(key3), m_nKey4(key4), m_strStart(start), m_strDest(dest)
{
    // The phone text is empty here, but its cell is still added so that later positions don't
    // shift.
    AddCells(RowCaptions::CostTableKinds[kind], QString(),
             {fareAuto, fareDama, fareLabo, fareVan, fareTruck, fareSubway});
}

void CRecordCostTable::AddCells(const QString& kindText, const QString& phoneText, const int (&fares)[FareCount])
{
    AddItem(new CReportRecordItemText(kindText));
    AddItem(new CReportRecordItemText(phoneText));
    AddItem(new CReportRecordItemText(m_strStart));
    AddItem(new CReportRecordItemText(m_strDest));
    for (int i = 0; i < FareCount; ++i)
        m_anFare[i] = fares[i];
    // Dividing by 1000.0 keeps the fraction: 15500 becomes 15.5, where integer division would give
    // 15.
    for (int fare : fares)
        AddItem(new CReportRecordItemNumber(fare / 1000.0, kFareFormat));
}

void CRecordCostTable::Update(const QString&, const QString&, const QString& start, const QString& dest, int fareAuto,
                              int fareDama, int fareLabo, int fareVan, int fareTruck, int fareSubway, int key3,
                              int key4)
{
    // The members are stored before the cell check, so a row without cells still takes the new
    // values.
    m_strStart = start;
    m_strDest = dest;
    m_nKey3 = key3;
    m_nKey4 = key4;
    const int fares[FareCount] = {fareAuto, fareDama, fareLabo, fareVan, fareTruck, fareSubway};
    for (int i = 0; i < FareCount; ++i)
        m_anFare[i] = fares[i];
    // A default-constructed row has no cells to change.
    if (GetItemCount() < FirstFare + FareCount)
        return;
    // These casts are unchecked and depend on the item types AddCells puts at these positions.
    static_cast<CReportRecordItemText*>(GetItem(Start))->SetValue(start);
    static_cast<CReportRecordItemText*>(GetItem(Dest))->SetValue(dest);
    for (int i = 0; i < FareCount; ++i)
        static_cast<CReportRecordItemNumber*>(GetItem(FirstFare + i))->SetValue(fares[i] / 1000.0);
}


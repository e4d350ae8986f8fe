/*
 * Builds the 55 cells of a rider row and fills them from a rider record, or builds a totals row of
 * the same width. For a rider the constructor creates empty cells by the kinds in kCells, then
 * SetCells writes the values; Refresh goes through the same SetCells, so a new and a refreshed row
 * are filled alike. SetCells relies on the type of each cell it writes, so it and kCells must be
 * changed together. The totals row has other cell types in several places and must not reach
 * SetCells.
 */
#include "riders/CRecordRiderDetail.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemIndex.h"
#include "controls/CMessageRecordItemPayType.h"
#include "controls/CMessageRecordItemViewRangeType.h"
#include "controls/CMessageRecordRiderGroup.h"
#include "core/CObjRiderDetail.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "platform/MessageBox.h"

namespace {
// Icon bases of the yes/no cells: 0 pink disc / green check, 2 green disc / red check.
constexpr int kPlain = 0;
constexpr int kAlert = 2;
constexpr int kIconMode = 2;
const QString kDateFormat = QStringLiteral("%Y/%m/%d");
const QString kDash = QStringLiteral("-");

// The cast is unchecked: a cell of another type at this index means undefined behaviour, not a
// null result.
template <class T> T* Item(const CReportRecord* record, int index) { return static_cast<T*>(record->GetItem(index)); }

void SetText(const CReportRecord* r, int index, const QString& text) { Item<CReportRecordItemText>(r, index)->SetValue(text); }
void SetNumber(const CReportRecord* r, int index, int value) { Item<CReportRecordItemNumber>(r, index)->SetValue(value); }
void SetMoney(const CReportRecord* r, int index, int value) { Item<CMessageRecordItemCNumber>(r, index)->SetValue(value); }
void SetBool(const CReportRecord* r, int index, int value, int iconBase)
{
    // A non-zero flag counts as yes and becomes 1. The icon base is passed again on each write, so
    // it has to agree with the cell's kind in kCells.
    Item<CMessageRecordItemBOOL>(r, index)->SetValue(value ? 1 : 0, iconBase, kIconMode);
}
void SetDate(const CReportRecord* r, int index, const QDateTime& value, bool shown)
{
    Item<CMessageRecordItemDate>(r, index)->SetValue(value, shown ? kDateFormat : kDash);
}

// Cell kinds of items 1-54, in order.
enum Cell { Num, Company, Text, Money, Group, Car, Range, Pay, BoolPlain, BoolAlert, Date };
// The position is the item number. Entry 0 is only a placeholder, as the constructor starts at 1.
// A list that is too short still compiles, and the missing tail becomes Num, the enum's zero
// value.
constexpr Cell kCells[CRecordRiderDetail::kItemCount] = {
    Text, // 0: the running number (its own cell)
    Num, Company, Text, Num, Text, Text, Text, Money, Group, Car,                 // 1-10
    Range, Pay, Money, Money, Money, BoolPlain, BoolPlain, BoolAlert, Text, Text, // 11-20
    Text, Text, Text, Date, BoolAlert, Date, BoolPlain, BoolPlain, Text, BoolAlert, // 21-30
    BoolAlert, Text, Text, BoolPlain, Num, Text, Date, Date, Text, Text,          // 31-40
    Text, Text, Text, Text, Text, Text, Text, Text, Text, Text,                   // 41-50
    Text, Text, Text, Text,                                                       // 51-54
};

CReportRecordItem* MakeCell(Cell kind)
{
    // There is no default, so a compiler can warn when a new Cell kind has no case; Text leaves
    // the switch for the return below.
    switch (kind) {
    case Num: return new CReportRecordItemNumber(0);
    case Company: return new CMessageRecordItemCompany(0, 0);
    case Money: return new CMessageRecordItemCNumber(0);
    case Group: return new CMessageRecordRiderGroup(0);
    case Car: return new CMessageRecordItemCarType(0, 0, 0, 1);
    case Range: return new CMessageRecordItemViewRangeType(0);
    case Pay: return new CMessageRecordItemPayType(0, 0);
    case BoolPlain: return new CMessageRecordItemBOOL(0, kPlain, kIconMode);
    case BoolAlert: return new CMessageRecordItemBOOL(0, kAlert, kIconMode);
    case Date: return new CMessageRecordItemDate(QDateTime(), kDash);
    case Text: break;
    }
    return new CReportRecordItemText();
}
} // namespace

QString CRecordRiderDetail::RateText(int rate, bool won)
{
    // Both values go into one arg call, which replaces the markers in a single pass, so an
    // inserted percent sign is not taken for part of a marker. A rate of 20 gives "20%" or, with
    // won set, "20원".
    return QStringLiteral("%1%2").arg(FormatMoney(rate), won ? QStringLiteral("원") : QStringLiteral("%"));
}

CRecordRiderDetail::CRecordRiderDetail(const CObjRiderDetail* rider)
{
    // SetCells starts at item 1, so a refresh leaves this running number cell alone.
    AddItem(new CMessageRecordItemIndex());
    for (int i = 1; i < kItemCount; ++i)
        AddItem(MakeCell(kCells[i]));
    m_nRiderID = rider->m_nRiderID;
    m_nWorkState = rider->m_nWorkState;
    SetCells(*rider);
}

CRecordRiderDetail::CRecordRiderDetail(int riderCount, int handsetCount, qint64 balanceSum)
{
    // m_nRiderID stays 0 here, which is what IsTotal tests.
    AddItem(new CMessageRecordItemIndex());
    AddItem(new CReportRecordItemNumber(0));
    AddItem(new CMessageRecordItemCompany(0, 0)); // shows "합 계"
    AddItem(new CReportRecordItemText(QStringLiteral("기사수:%1명").arg(IntToText(riderCount))));
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText(QStringLiteral("PDA기사수:%1명").arg(IntToText(handsetCount))));
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText());
    AddItem(new CReportRecordItemText(FormatMoney64(balanceSum)));
    // Of the remaining items, the ones listed keep the cell type of a rider row and the others are
    // blank texts, among them 9 to 18, which hold other types in a rider row.
    for (int i = 9; i < kItemCount; ++i) {
        switch (i) {
        case 25: case 30: case 31: AddItem(new CMessageRecordItemBOOL(0, kAlert, kIconMode)); break;
        case 27: case 28: case 34: AddItem(new CMessageRecordItemBOOL(0, kPlain, kIconMode)); break;
        case 35: AddItem(new CReportRecordItemNumber(0)); break;
        default: AddItem(new CReportRecordItemText()); break;
        }
    }
}

bool CRecordRiderDetail::Refresh(const CObjRiderDetail* rider)
{
    // The id test also turns away the totals row for a rider with a non-zero id. The count test
    // stops a record without the full set of cells before SetCells indexes into it.
    if (!rider || rider->m_nRiderID != m_nRiderID || GetItemCount() != kItemCount) {
        AfxMessageBox(QStringLiteral("error"));
        return false;
    }
    SetCells(*rider);
    return true;
}

void CRecordRiderDetail::SetCells(const CObjRiderDetail& d)
{
    SetNumber(this, 1, d.m_nRiderID);
    Item<CMessageRecordItemCompany>(this, 2)->SetCompany(d.m_nCompanyID);
    SetText(this, 3, d.m_strName);
    SetNumber(this, 4, d.m_nRiderNo);
    SetText(this, 5, FormatPhone(d.m_strPdaPhone));
    SetText(this, 6, FormatPhone(d.m_strMobile));
    SetText(this, 7, FormatPhone(d.m_strTel));
    SetMoney(this, 8, d.m_nBalance);
    Item<CMessageRecordRiderGroup>(this, 9)->SetValue(d.m_nRiderGroupID);
    // The tonnage and body stay those of the rider, also on a refresh.
    Item<CMessageRecordItemCarType>(this, 10)->SetValue(d.m_nCarType, d.m_nCarTon, d.m_nCarBody, 1);
    Item<CMessageRecordItemViewRangeType>(this, 11)->SetValue(d.m_nViewRange);
    Item<CMessageRecordItemPayType>(this, 12)->SetValue(d.m_nPayKind, 0);
    SetMoney(this, 13, d.m_nExtraDeduct);
    SetMoney(this, 14, d.m_nPrevBalance);
    SetMoney(this, 15, d.m_nDayDeduct);
    SetBool(this, 16, d.m_bServer, kPlain);
    SetBool(this, 17, d.m_bDayFee, kPlain);
    SetBool(this, 18, d.m_bLimit, kAlert);
    SetText(this, 19, d.m_strStartPlace);
    SetText(this, 20, d.m_strPost);
    SetText(this, 21, d.m_strAddress1);
    SetText(this, 22, d.m_strAddress2);
    SetText(this, 23, d.m_strResidentNo);
    SetDate(this, 24, d.m_dtJoin, true);
    SetBool(this, 25, d.m_bRetired, kAlert);
    SetDate(this, 26, d.m_dtRetire, d.m_bRetired != 0);
    SetBool(this, 27, d.m_bPrepaid, kPlain);
    SetBool(this, 28, d.m_bSmsBaecha, kPlain);
    SetText(this, 29, d.m_strLicenseNo);
    SetBool(this, 30, d.m_bPdaBlock, kAlert);
    SetBool(this, 31, d.m_bShareBlock, kAlert);
    SetText(this, 32, d.m_strMemo);
    SetText(this, 33, d.m_strVirtualAccount);
    SetBool(this, 34, d.m_bInsurance, kPlain);
    SetNumber(this, 35, d.m_nInsuranceKind);
    SetText(this, 36, d.m_strPolicyNo);
    // Both insurance dates depend on the policy number: with none, they show a dash whatever dates
    // the record holds.
    const bool policy = !d.m_strPolicyNo.isEmpty();
    SetDate(this, 37, d.m_dtInsuranceJoin, policy);
    SetDate(this, 38, d.m_dtInsuranceEnd, policy);
    // No field feeds items 39 and 40; they stay blank text cells.
    SetText(this, 39, QString());
    SetText(this, 40, QString());
    SetText(this, 41, d.m_strInsuranceMemo);
    SetText(this, 42, d.m_strCarNo);
    const struct {
        int rate;
        bool won;
    } rates[] = {
        {d.m_nOwnCashRate, d.m_bOwnCashWon},
        {d.m_nOwnCreditRate, d.m_bOwnCreditWon},
        {d.m_nOtherCashRate, d.m_bOtherCashWon},
        {d.m_nOtherCreditRate, d.m_bOtherCreditWon},
        {d.m_nOwnTruckCashRate, d.m_bOwnTruckCashWon},
        {d.m_nOwnTruckCreditRate, d.m_bOwnTruckCreditWon},
        {d.m_nOtherTruckCashRate, d.m_bOtherTruckCashWon},
        {d.m_nOtherTruckCreditRate, d.m_bOtherTruckCreditWon},
        {d.m_nOwnSubwayCashRate, d.m_bOwnSubwayCashWon},
        {d.m_nOwnSubwayCreditRate, d.m_bOwnSubwayCreditWon},
        {d.m_nOtherSubwayCashRate, d.m_bOtherSubwayCashWon},
        {d.m_nOtherSubwayCreditRate, d.m_bOtherSubwayCreditWon},
    };
    // Twelve rates fill items 43 to 54, so the order of the table is the column order: entry 5,
    // the own truck credit rate, goes to item 48. A thirteenth entry would run past the last item.
    for (int i = 0; i < int(std::size(rates)); ++i)
        SetText(this, 43 + i, RateText(rates[i].rate, rates[i].won));
}

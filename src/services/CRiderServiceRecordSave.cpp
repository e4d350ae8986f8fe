// The save of the rider record dialog, its duplicate check, the virtual
// account buttons and the rider's change history.
#include "services/CRiderService.h"

#include "core/CObjRiderDetail.h"

namespace {

const CRowColumns<CRiderService::tagRiderDuplicate> kDuplicateRow = {
    Col(&CRiderService::tagRiderDuplicate::nCode),
    Col(&CRiderService::tagRiderDuplicate::strMessage, 256),
};

// Row type for the one-column answer of ca_GetAccount.
struct tagAccountNo {
    QString strAccountNo;
};
const CRowColumns<tagAccountNo> kAccountNoRow = {Col(&tagAccountNo::strAccountNo, 80)};

const CRowColumns<CRiderService::tagRiderLogRow> kLogRow = {
    Col(&CRiderService::tagRiderLogRow::strOperator, 80),
    Col(&CRiderService::tagRiderLogRow::dtSaved),
    Col(&CRiderService::tagRiderLogRow::strRiderName, 80),
    Col(&CRiderService::tagRiderLogRow::nRiderNo),
    Col(&CRiderService::tagRiderLogRow::nEditFlag),
    Col(&CRiderService::tagRiderLogRow::strContent, 1024),
};

// Holds 90 placeholders that pair by position with the list in SaveRiderCall: 26 integers first,
// then text and integers mixed, ending with the car number at 77 and 13 more integers. Quotes
// surround the text and date places, so changing an argument's type means changing its placeholder
// too.
const char kSaveFormat[] =
    "ca_SetRiderInfo6 (%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
    "'%s','%s','%s','%s','%s','%s','%s','%s','%s',%d,'%s','%s','%s','%s',\t'%s','%s',%d, %d, %d, %d, %d,"
    "'%s','%s',%d,%d,'%s',%d,%d,%d,%d,%d\t,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d, %d,%d,%d,%d,%d,%d,%d,%d,'%s', "
    "%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d)";

// Folds any nonzero value to 1, so -1 is sent as 1.
int Flag(int value) { return value != 0 ? 1 : 0; }
// Drops the time of day: 3 May 2021 14:25 becomes "2021-05-03 00:00".
QString Day(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00"); }
// Keeps the time to the minute: the same moment becomes "2021-05-03 14:25". SaveRiderCall uses
// this for the retirement time alone; its other dates go through Day.
QString Minute(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

} // namespace

// Returns the procedure's code and message as a row without judging them, so a successful result
// means the check ran, not that the rider is free of duplicates.
CResult<CRiderService::tagRiderDuplicate> CRiderService::CheckRiderDuplicate(int company, int riderNo,
                                                                             const QString& pdaPhone,
                                                                             const QString& residentNo, int riderKey)
{
    return m_db.FetchOne(CDbCall("ca_GetRiderTest5 (%d, %d,'%s','%s',%d)", company, riderNo, pdaPhone, residentNo,
                                 riderKey),
                         kDuplicateRow, OnFailure::Show);
}

// Builds the save without running it. The extras supply three places, the virtual bank (17), the
// virtual account switch (47) and the user name (52); the rest come from the rider object.
CDbCall CRiderService::SaveRiderCall(const CObjRiderDetail& r, const tagRiderSaveExtras& x)
{
    // The numbered marks help to find a place in the format. Place 4 is inverted: an insured rider
    // is sent as 0 and an uninsured one as 1, because the value is a position in a list whose
    // first entry is yes.
    std::vector<CDbCall::Arg> args = {
        r.m_nRiderID,                       // 1
        r.m_nRiderNo,
        r.m_nCompanyID,
        r.m_bInsurance != 0 ? 0 : 1,        // 보험유무 position: 0 "예"
        r.m_nInsuranceSide,
        Flag(r.m_bRetired),
        Flag(r.m_bLimit),
        r.m_nRiderGroupID,
        r.m_nCarType,
        r.m_nViewRange,                     // 10
        r.m_nPayKind,
        r.m_nWithdrawDay,
        int(r.m_bOwnCashWon),
        int(r.m_bOtherCashWon),
        int(r.m_bOwnTruckCashWon),
        int(r.m_bOtherTruckCashWon),
        x.nVirtualBank,
        r.m_nInsuranceKind,
        r.m_nPayAmount,
        r.m_nDayDeduct,                     // 20
        r.m_nExtraDeduct,
        r.m_nOwnCashRate,
        r.m_nOtherCashRate,
        r.m_nOwnTruckCashRate,
        r.m_nOtherTruckCashRate,
        r.m_nBaseCharge,
        r.m_strResidentNo,
        r.m_strLicenseNo,
        r.m_strPolicyNo,
        r.m_strName,                        // 30
        r.m_strStartPlace,
        r.m_strAddress1,
        r.m_strPdaPhone,
        r.m_strMobile,
        r.m_strMemo,
        r.m_nInsurancePaidAmount,
        r.m_strInsuranceMemo,
        Day(r.m_dtJoin),
        Minute(r.m_dtRetire),
        Day(r.m_dtInsuranceJoin),           // 40
        Day(r.m_dtInsuranceEnd),
        Day(r.m_dtInsurancePaid),
        r.m_nOwnDelayMinutes,
        r.m_nOwnDelayCount,
        r.m_nShareDelayMinutes,
        r.m_nShareDelayCount,
        int(x.bUseVirtualAccount),
        r.m_strAccountNo,
        r.m_strAccountHolder,
        r.m_nBankCode,                      // 50
        Flag(r.m_bSmsBaecha),
        x.strUserName,
        int(r.m_bOwnCreditWon),
        int(r.m_bOtherCreditWon),
        int(r.m_bOwnTruckCreditWon),
        int(r.m_bOtherTruckCreditWon),
        r.m_nOwnCreditRate,
        r.m_nOtherCreditRate,
        r.m_nOwnTruckCreditRate,
        r.m_nOtherTruckCreditRate,          // 60
        r.m_nBaechaGroupID,
        Flag(r.m_bPdaBlock),
        Flag(r.m_bRefuseCancelSms),
        Flag(r.m_bShareBlock),
        r.m_nOwnTransferCashRate,
        int(r.m_bOwnTransferCashWon),
        r.m_nOwnTransferCreditRate,
        int(r.m_bOwnTransferCreditWon),
        int(r.m_bOwnSubwayCashWon),
        int(r.m_bOtherSubwayCashWon),       // 70
        int(r.m_bOwnSubwayCreditWon),
        int(r.m_bOtherSubwayCreditWon),
        r.m_nOwnSubwayCashRate,
        r.m_nOtherSubwayCashRate,
        r.m_nOwnSubwayCreditRate,
        r.m_nOtherSubwayCreditRate,
        r.m_strCarNo,
        int(r.m_bCardRegistered),
        int(r.m_bOwnCallsOnly),
        r.m_nOwnOrderLimit,                 // 80
        r.m_nShareOrderLimit,
        int(r.m_bOwnOrderBlock),
        int(r.m_bInstantWithdraw),
        r.m_nRiderGrade,
        int(r.m_bSaveCustomerPos),
        int(r.m_bStartSignCheck),
        int(r.m_bDestSignCheck),
        r.m_nCarTon,
        r.m_nCarBody,
        int(r.m_bFeePerOrder),              // 90
    };
    return CDbCall(QString::fromUtf8(kSaveFormat), std::move(args));
}

// Texts for the answers of the save procedure. Code 0 has no case of its own, so SaveRider can
// pass it to get the general text.
QString CRiderService::SaveRefusal(int code)
{
    switch (code) {
    case -1: return QStringLiteral("기사 정보를 저장할 권한이 없습니다.");
    case -2: return QStringLiteral("수수료 비율이 허용 범위를 넘었습니다.");
    case -3: return QStringLiteral("기사 정보를 찾을 수 없습니다.");
    case -4: return QStringLiteral("저장할 수 없는 값이 있습니다. 입력한 내용을 확인하세요.");
    default: return QStringLiteral("기사 정보를 저장하지 못했습니다.");
    }
}

// On success the value is the positive key the procedure answered with, not a plain done flag.
CResult<int> CRiderService::SaveRider(const CObjRiderDetail& r, const tagRiderSaveExtras& x)
{
    const CResult<int> key = m_db.Exec(SaveRiderCall(r, x), OnFailure::Show);
    // The call error is tested before the answer, and its code is not passed to SaveRefusal, where
    // a matching number would pick an unrelated text. The value is set to 0, so it cannot be taken
    // for a key.
    if (!key)
        return CResult<int>::Fail(key.Code(), SaveRefusal(0), 0);
    // Zero and negative answers are refusals: -2 gives the commission rate text, 0 the general
    // one, each with the answer as code and value.
    if (key.Value() <= 0)
        return CResult<int>::Fail(key.Value(), SaveRefusal(key.Value()), key.Value());
    return key;
}

// Returns the account number, or an empty string when the call fails or brings no row; the caller
// cannot tell those two apart from the return value.
QString CRiderService::CreateVirtualAccount(int bank, int riderKey)
{
    const auto rows = m_db.FetchAll(CDbCall("ca_GetAccount(%d, %d)", bank, riderKey), kAccountNoRow, OnFailure::Show);
    return rows && !rows->empty() ? rows->back().strAccountNo : QString();
}

// Any nonzero answer counts as deleted, and a failed call gives false like a zero answer.
bool CRiderService::DeleteVirtualAccount(int riderKey)
{
    const CResult<int> r = m_db.Exec(CDbCall("ca_AccountDel(%d)", riderKey), OnFailure::Show);
    return r && r.Value() != 0;
}

// Includes both end days in full: a history for 3 May 2021 alone runs from '2021-05-03 00:00:00'
// to '2021-05-03 23:59:59'.
CDbCall CRiderService::RiderHistoryCall(int riderKey, const QDate& from, const QDate& to)
{
    return CDbCall("ca_GetRiderHistory (%d,'%s','%s')", riderKey,
                   from.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"),
                   to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
}

CResult<std::vector<CRiderService::tagRiderLogRow>> CRiderService::RiderHistory(int riderKey, const QDate& from,
                                                                                const QDate& to)
{
    return m_db.FetchAll(RiderHistoryCall(riderKey, from, to), kLogRow, OnFailure::Show);
}

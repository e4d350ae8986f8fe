// The truck-driver record: its load and its save.
#include "services/CRiderService.h"

namespace {

using T = CRiderService::tagRiderTruck;

// The order of the entries is the column order of ca_RiderInfoTruck's result. It differs from the
// argument order of the save, so the two lists can't be derived from each other.
const CRowColumns<T> kTruckRow = {
    Col(&T::nRiderID),          Col(&T::nCompanyID),        Col(&T::nRiderNo),
    Col(&T::strName, 80),       Col(&T::strResidentNo, 80), Col(&T::strMobile, 40),
    Col(&T::strTel, 40),        Col(&T::strLicenseNo, 80),  Col(&T::strQualificationNo, 80),
    Col(&T::strAddress, 1024),  Col(&T::strMemo, 1024),     Col(&T::strBizNo, 80),
    Col(&T::strLoginID, 80),    Col(&T::strPassword, 80),   Col(&T::strCarNo, 80),
    Col(&T::strCarName, 80),    Col(&T::strTonnage, 80),    Col(&T::strChassisNo, 80),
    Col(&T::strGarage, 1024),   Col(&T::strMainOffice, 1024), Col(&T::strTrainingYear, 80),
    Col(&T::dtJoin),            Col(&T::dtLeave),           Col(&T::dtLicense),
    Col(&T::dtQualification),   Col(&T::dtModelYear),       Col(&T::dtRegistration),
    Col(&T::dtTraining),        Col(&T::dtPermit),          Col(&T::nEmployedPos),
    Col(&T::nHired),            Col(&T::nTrainingJoined),   Col(&T::nProxyReport),
    Col(&T::nRetired),          Col(&T::nCarClass),         Col(&T::nCarBody),
};

// Has 35 placeholders, matched by position with the argument list in SaveRiderTruckCall. A change
// to one needs the same change in the other, including whether the value is quoted.
const char kSaveFormat[] =
    "ca_SetRiderInfo_truck (%d,%d,'%s','%s','%s','%s', %d, %d, %d, '%s','%s','%s','%s','%s','%s','%s','%s','%s',"
    "'%s','%s','%s','%s',%d,'%s','%s','%s','%s','%s', %d,'%s','%s','%s','%s', %d, %d)";

// Reduces an integer to the 0 or 1 sent to the procedure, so 2 or -1 becomes 1.
int Flag(int value) { return value != 0 ? 1 : 0; }
// Replaces the time of day by midnight: 5 March 2024, 14:30 is sent as "2024-03-05 00:00".
QString Day(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00"); }
// Keeps the hour and minute and drops the seconds. The save uses it for the leaving date alone;
// the other dates are sent as whole days.
QString Minute(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

} // namespace

// A failed call has already been shown when this returns. A key without a record comes back as
// kNoRow, with nothing shown, so the caller has to answer that case.
CResult<CRiderService::tagRiderTruck> CRiderService::RiderTruck(int riderKey)
{
    return m_db.FetchOne(CDbCall("ca_RiderInfoTruck (%d)", riderKey), kTruckRow, OnFailure::Show);
}

CDbCall CRiderService::SaveRiderTruckCall(const tagRiderTruck& t)
{
    // The numbered entries help to count against the format. nRiderNo is loaded with the record
    // but is not among the values sent back.
    std::vector<CDbCall::Arg> args = {
        t.nRiderID,            // 1
        t.nCompanyID,
        t.strName,
        t.strResidentNo,
        t.strMobile,
        t.strTel,
        t.nEmployedPos,
        Flag(t.nHired),
        Flag(t.nTrainingJoined),
        t.strLicenseNo,        // 10
        t.strQualificationNo,
        Day(t.dtJoin),
        Minute(t.dtLeave),
        Day(t.dtLicense),
        Day(t.dtQualification),
        Day(t.dtTraining),
        Day(t.dtModelYear),
        Day(t.dtRegistration),
        Day(t.dtPermit),
        t.strAddress,          // 20
        t.strMemo,
        t.strBizNo,
        Flag(t.nProxyReport),
        t.strLoginID,
        t.strPassword,
        t.strCarNo,
        t.strCarName,
        t.strTonnage,
        Flag(t.nRetired),
        t.strChassisNo,        // 30
        t.strGarage,
        t.strTrainingYear,
        t.strMainOffice,
        t.nCarClass,
        t.nCarBody,            // 35
    };
    return CDbCall(QString::fromUtf8(kSaveFormat), std::move(args));
}

// Words the refusals -3 and -4; every other code, 0 included, gets the general text.
QString CRiderService::TruckSaveRefusal(int code)
{
    switch (code) {
    case -3: return QStringLiteral("기사 정보를 찾을 수 없습니다.");
    case -4: return QStringLiteral("저장할 수 없는 값이 있습니다. 입력한 내용을 확인하세요.");
    default: return QStringLiteral("기사 정보를 저장하지 못했습니다.");
    }
}

CResult<int> CRiderService::SaveRiderTruck(const tagRiderTruck& t)
{
    const CResult<int> key = m_db.Exec(SaveRiderTruckCall(t), OnFailure::Show);
    // The call itself failed, so there is no answer from the procedure to explain: code 0 picks
    // the general text, while the result keeps the call's own failure code.
    if (!key)
        return CResult<int>::Fail(key.Code(), TruckSaveRefusal(0), 0);
    // The call ran, but zero or a negative answer is a refusal. An answer of -4, for example,
    // becomes both the code and the value of the failed result, with its own text.
    if (key.Value() <= 0)
        return CResult<int>::Fail(key.Value(), TruckSaveRefusal(key.Value()), key.Value());
    return key;
}

/*
 * Holds a customer's data as plain members and carries it between the service's row types and the
 * form that shows it. Load reads by m_nCustomerID and hands the row to ApplyInfo, which turns
 * columns into display texts and flags; SaveArgs goes the other way once ConfirmSave has allowed
 * the save. Nothing here touches controls, so a form has to copy its typed values into the members
 * before the checks run, and show the members again after a change.
 */
#include "customers/CCustomerRecord.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

namespace {

QString LotText(int n) { return n == 0 ? QString() : QString::number(n); }

} // namespace

// Members outside these lists keep the previous customer's values, among them the mileage balance,
// department id, dong code, salesman and happy-call flags, so code that starts a new record has to
// set those it needs.
void CCustomerRecord::ClearRecord()
{
    for (QString* s : {&m_strName, &m_strDept, &m_strManager, &m_strNewTel, &m_strAddress, &m_strLotDong,
                       &m_strMapText, &m_strSummary, &m_strBizName, &m_strOrgWebID, &m_strWebID, &m_strWebPwd,
                       &m_strMainTel, &m_strTel2, &m_strTel, &m_strFax, &m_strRegDate, &m_strMemo, &m_strMobile,
                       &m_strLotMain, &m_strLotSub, &m_strUseCount, &m_strEmail})
        s->clear();
    for (int* n : {&m_nMileageBase, &m_nMileageAmount, &m_nDiscount, &m_nDiscountBase, &m_nPayKind, &m_nCompanyID,
                   &m_nCustomerID, &m_nBizID, &m_nRights, &m_nPosX, &m_nPosY, &m_nCustomerNo})
        *n = 0;
    m_bWebIDChecked = false;
    m_nMileageUnit = 0;
    m_nDiscountUnit = 1;
}

// m_nCustomerID is not set here: it is the key Load reads by and stays as the caller set it.
void CCustomerRecord::ApplyInfo(const tagCustomerInfo& r)
{
    m_strName = r.strName;
    m_strMainTel = r.strMainTel;
    m_nBizID = r.nBizID;
    m_strBizName = r.strBizName;
    m_strDept = r.strDept;
    m_strManager = r.strManager;
    m_strLotDong = r.strLotDong;
    m_strLotMain = LotText(r.nLotMain);
    m_strLotSub = LotText(r.nLotSub);
    m_strMapText = r.strMapText;
    m_strSummary = r.strSummary;
    m_nPayKind = r.nPayKind;
    // The row's flags say "do not send" and the members say "send", so each is inverted here and
    // inverted back in SaveArgs.
    m_bHappyCallDispatch = !r.bNoDispatchSms;
    m_bHappyCallComplete = !r.bNoDoneSms;
    m_strWebID = r.strWebID;
    // Kept as the baseline: SaveRefusal asks for a duplicate check only when the id differs from
    // this one.
    m_strOrgWebID = r.strWebID;
    m_strWebPwd = r.strWebPwd;
    m_nRights = r.nRights;
    m_strAddress = r.strAddress;
    m_nPosX = r.nPosX;
    m_nPosY = r.nPosY;
    m_strTel2 = r.strTel2;
    m_nCompanyID = r.nCompanyID;
    m_nCustomerNo = r.nCustomerNo;
    m_strTel = r.strTel;
    m_strFax = r.strFax;
    m_strMemo = r.strMemo;
    m_strMobile = r.strMobile;
    m_strRegDate = r.dtRegDate.isValid() ? r.dtRegDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    m_strUseCount = QString::number(r.nUseCount);
    m_strEmail = r.strEmail;
    m_bDistanceFare = r.nDistanceFare != 0;
    m_nPriceType = r.nPriceType;
    m_nSalesmanID = r.nSalesmanID;
    m_strSalesman = r.strSalesman;
    m_nDongCode = r.nDongCode;
    m_nDiscountBase = r.nDiscountBase;
    m_nDiscount = r.nDiscount;
    m_nDiscountUnit = r.nDiscountUnit;
    // A negative kind is not copied; the member keeps the value it had.
    if (r.nCarType >= 0)
        m_nCarType = r.nCarType;
    m_nMileageBase = r.nMileageBase;
    m_nMileageAmount = r.nMileageAmount;
    m_nMileageUnit = r.nMileageUnit;
    m_bBizMileage = r.nBizMileage != 0;
    m_nMileage = r.nMileage;
    m_nMileagePayKinds = r.nMileagePayKinds;
    m_nDeptID = r.nDeptID;
    m_strSido = r.strSido;
    m_strGugun = r.strGugun;

    DeriveHappyCallShortcuts();
    // With a business client the department needs an id, so a name without one is dropped: nBizID
    // 7 with nDeptID 0 ends with an empty department.
    if (m_nBizID >= 1 && m_nDeptID == 0)
        m_strDept.clear();
}

bool CCustomerRecord::Load(CCustomerService& service, std::vector<QString>& phones)
{
    const CResult<tagCustomerInfo> row = service.CustomerInfo(m_nCustomerID);
    if (row)
        ApplyInfo(row.Value());
    phones.clear();
    const CResult<std::vector<QString>> list = service.CustomerPhones(m_nCustomerID);
    // Walks the service's list backwards, so A, B, C comes out as C, B, A.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        phones.push_back(*it);
    return bool(row);
}

// With just one of the two flags on, both shortcuts end up off.
void CCustomerRecord::DeriveHappyCallShortcuts()
{
    m_bHappyCallAll = m_bHappyCallDispatch && m_bHappyCallComplete;
    m_bHappyCallNone = !m_bHappyCallDispatch && !m_bHappyCallComplete;
}

void CCustomerRecord::OnHappyCallChanged(HappyCheck which)
{
    switch (which) {
    case HappyDispatch:
    case HappyComplete: DeriveHappyCallShortcuts(); break;
    case HappyAll:
        // Unticking "all" counts as choosing "none", so both flags go off together.
        m_bHappyCallDispatch = m_bHappyCallComplete = m_bHappyCallAll;
        m_bHappyCallNone = !m_bHappyCallAll;
        break;
    case HappyNone:
        m_bHappyCallDispatch = m_bHappyCallComplete = m_bHappyCallAll = !m_bHappyCallNone;
        break;
    }
}

void CCustomerRecord::ApplyCompanyHappyCall(const CPloverDoc* doc, int companyID)
{
    int mode = 0;
    if (doc) {
        auto it = doc->m_mapAllCompany.find(companyID);
        if (it != doc->m_mapAllCompany.end() && it->second)
            mode = it->second->m_nHappyCallMode;
    }
    SetHappyCallDefault(mode);
}

void CCustomerRecord::SetHappyCallDefault(int mode)
{
    // Mode 1 passes the first test and fails the second, mode 2 the other way round; 0 fails both
    // and 3 passes both.
    m_bHappyCallDispatch = mode != 0 && mode != 2;
    m_bHappyCallComplete = mode != 0 && mode != 1;
    DeriveHappyCallShortcuts();
}

QString CCustomerRecord::SaveRefusal() const
{
    if (!m_strWebID.isEmpty() && m_strWebID != m_strOrgWebID && !m_bWebIDChecked)
        return QStringLiteral("ID 중복 체크를 해주세요");
    // A loaded record's password is not read back: left empty under the
    // login id it was loaded with, it keeps the stored password. A new or
    // changed login id takes a password, as does any typed one, of 4 or more.
    const bool keepsStored = m_strWebPwd.isEmpty() && m_strWebID == m_strOrgWebID;
    // Under the loaded id an empty password passes while "123" is refused; under a changed id an
    // empty one is refused too.
    if (!m_strWebID.isEmpty() && !keepsStored && m_strWebPwd.size() < 4)
        return QStringLiteral("비밀번호는 4자 이상 입력해주세요");
    if (m_strMainTel.isEmpty())
        return QStringLiteral("대표번호가 입력되지 않았습니다!!");
    if (m_strName.isEmpty())
        return QStringLiteral("고객명이 입력되지 않았습니다!!");
    if (m_strLotDong.isEmpty())
        return QStringLiteral("기준동이 입력되지 않았습니다!!");
    return QString();
}

// The length test comes before back(), which must not be called on an empty string. isDigit also
// accepts digits of other scripts, so the comparison with '9' limits the match to ASCII ones. A
// new customer at "서초동 10", 6 characters ending in a digit, gives false.
bool CCustomerRecord::AsksBeforeSave() const
{
    // An address ending in 0 (a lot number such as 10) is checked too.
    return m_nCustomerID != 0 || m_strAddress.size() <= 5 || !m_strAddress.back().isDigit()
           || m_strAddress.back().unicode() > '9';
}

bool CCustomerRecord::ConfirmSave(CPloverApp& app) const
{
    const QString refusal = SaveRefusal();
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal);
        return false;
    }
    // An existing customer gets only this question and no duplicate-address check. Cancel is the
    // default button, so a stray Enter does not save.
    if (AsksBeforeSave())
        return AfxMessageBox(QStringLiteral("저장하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) == IDOK;
    const QString same = app.CheckCustomerDupAddr(m_nCompanyID, m_strAddress);
    if (same.isEmpty())
        return true;
    return AfxMessageBox(QStringLiteral("현재의 주소가 [%1] 고객의 주소와 동일합니다. 고객을 등록하시겠습니까?").arg(same),
                         MB_OKCANCEL | MB_DEFBUTTON2)
           == IDOK;
}

tagCustomerSave CCustomerRecord::SaveArgs(int userId) const
{
    tagCustomerSave s;
    s.nCustomerID = m_nCustomerID;
    s.nCompanyID = m_nCompanyID;
    s.strName = m_strName;
    s.nCustomerNo = m_nCustomerNo;
    s.strMainTel = m_strMainTel;
    s.strTel2 = m_strTel2;
    s.nBizID = m_nBizID;
    s.strDept = m_strDept;
    s.strManager = m_strManager;
    s.strAddress = m_strAddress;
    s.strLotDong = m_strLotDong;
    s.nLotMain = ParseMoney(m_strLotMain);
    s.nLotSub = ParseMoney(m_strLotSub);
    s.strMapText = m_strMapText;
    s.strSummary = m_strSummary;
    s.nPayKind = m_nPayKind;
    s.nNoDispatchSms = m_bHappyCallDispatch ? 0 : 1;
    s.nNoDoneSms = m_bHappyCallComplete ? 0 : 1;
    s.strWebID = m_strWebID;
    s.strWebPwd = m_strWebPwd;
    s.nRights = m_nRights;
    s.nPosX = m_nPosX;
    s.nPosY = m_nPosY;
    s.strTel = m_strTel;
    s.strFax = m_strFax;
    s.strMemo = m_strMemo;
    s.strMobile = m_strMobile;
    s.strEmail = m_strEmail;
    s.nDistanceFare = m_bDistanceFare ? 1 : 0;
    s.nPriceType = m_nPriceType;
    s.nDongCode = m_nDongCode;
    s.nDiscountBase = m_nDiscountBase;
    s.nDiscount = m_nDiscount;
    s.nDiscountUnit = m_nDiscountUnit;
    s.nCarType = m_nCarType;
    s.nMileageBase = m_nMileageBase;
    s.nMileageAmount = m_nMileageAmount;
    s.nMileageUnit = m_nMileageUnit;
    s.nBizMileage = m_bBizMileage ? 1 : 0;
    s.nMileagePayKinds = m_nMileagePayKinds;
    s.nUserID = userId;
    s.nDeptID = m_nDeptID;
    s.strSido = m_strSido;
    s.strGugun = m_strGugun;
    return s;
}

// Swaps the old braced prefix for the new address and keeps the free text behind it, so repeated
// picks do not pile up: "{서초동 10}정문 앞" with the address "역삼동 5" becomes "{역삼동 5}정문 앞".
QString CCustomerRecord::DirectionsAfterPick(const QString& oldText, const QString& address, const QString& place,
                                             bool withPlace)
{
    QString rest = oldText;
    if (oldText.contains(QLatin1Char('{'))) {
        const int close = oldText.indexOf(QLatin1Char('}'));
        // A "{" with no "}" gives no end to the old address, so the whole text is dropped.
        if (close < 0) {
            rest.clear();
        } else {
            // For "{A}b}c" close is 2 and next is 4, so mid(3, 1) keeps "b"; without a second "}"
            // the length -1 takes everything to the end.
            const int next = oldText.indexOf(QLatin1Char('}'), close + 1);
            rest = oldText.mid(close + 1, next < 0 ? -1 : next - close - 1);
        }
    }
    // arg with several texts substitutes them in one pass, so a "%1" inside an address is not
    // replaced again.
    if (withPlace && !place.isEmpty())
        return QStringLiteral("{%1(%2)}%3").arg(address, place, rest);
    return QStringLiteral("{%1}%2").arg(address, rest);
}

void CCustomerRecord::ApplyInfo8(const tagCustomerInfo8& r)
{
    ApplyInfo(r);
    m_strRegUser = r.strRegUser;
    m_strTaxRegNo = r.strTaxRegNo;
    m_strTaxCompany = r.strTaxCompany;
    m_strTaxBizType = r.strTaxBizType;
    m_strTaxBizItem = r.strTaxBizItem;
    m_strTaxOwner = r.strTaxOwner;
    m_strTaxEmail = r.strTaxEmail;
    m_strTaxMobile = r.strTaxMobile;
    m_strTaxAddress = r.strTaxAddress;
}

tagCustomerSave11 CCustomerRecord::SaveArgs11(int userId) const
{
    tagCustomerSave11 s;
    // Assigns only the base part of s; the tax fields are filled below.
    static_cast<tagCustomerSave&>(s) = SaveArgs(userId);
    s.strTaxRegNo = m_strTaxRegNo;
    s.strTaxBizType = m_strTaxBizType;
    s.strTaxBizItem = m_strTaxBizItem;
    s.strTaxCompany = m_strTaxCompany;
    s.strTaxOwner = m_strTaxOwner;
    s.strTaxEmail = m_strTaxEmail;
    s.strTaxMobile = m_strTaxMobile;
    s.strTaxAddress = m_strTaxAddress;
    return s;
}

#pragma once
// One customer's record as the customer panel of the order window and the
// customer record dialog hold it: the members their controls show, the load
// and its column rules, the save's checks, question and arguments, the
// happy-call shortcuts and the directions prefix of an address pick.
#include "services/CCustomerRecord.h"

#include <QString>
#include <vector>

class CCustomerService;
class CPloverApp;
class CPloverDoc;

class CCustomerRecord {
public:
    int m_nCustomerID = 0; // 0 while the record is new
    int m_nCompanyID = 0;
    QString m_strName;
    QString m_strMainTel;
    int m_nCustomerNo = 0;
    QString m_strRegDate;
    QString m_strUseCount;
    QString m_strTel;
    QString m_strTel2;
    QString m_strMobile;
    QString m_strFax;
    QString m_strBizName;
    int m_nBizID = 0;
    QString m_strDept;
    int m_nDeptID = 0;
    QString m_strManager;
    QString m_strNewTel;
    QString m_strAddress;
    QString m_strLotDong;
    QString m_strLotMain; // integer texts, "" for 0
    QString m_strLotSub;
    QString m_strSido;
    QString m_strGugun;
    int m_nPosX = 0;
    int m_nPosY = 0;
    int m_nDongCode = 0;
    QString m_strMapText;
    QString m_strSummary;
    QString m_strMemo;
    int m_nPayKind = 0;
    int m_nMileage = 0;
    int m_nMileageBase = 0;
    int m_nMileageAmount = 0;
    int m_nMileageUnit = 0;   // 0 원, 1 %
    int m_nMileagePayKinds = 0;
    bool m_bBizMileage = false;
    int m_nDiscountBase = 0;
    int m_nDiscount = 0;
    int m_nDiscountUnit = 1;  // 0 원, 1 %
    bool m_bDistanceFare = false;
    int m_nPriceType = -1;
    bool m_bHappyCallDispatch = false;
    bool m_bHappyCallComplete = false;
    bool m_bHappyCallAll = false;
    bool m_bHappyCallNone = true;
    QString m_strWebID;
    QString m_strWebPwd;      // typed only: a loaded record's password is never read back
    QString m_strOrgWebID;
    bool m_bWebIDChecked = false;
    int m_nRights = 0;        // 0 일반, 1 부서장, 2 관리자
    QString m_strEmail;
    int m_nCarType = -1;      // vehicle kind 0-5, -1 none
    QString m_strSalesman;
    int m_nSalesmanID = 0;

    // The members Clear empties or zeroes (the rest stay as they were).
    void ClearRecord();
    // The columns of a load into the members, with their rules.
    void ApplyInfo(const tagCustomerInfo& row);
    // Reads m_nCustomerID: the record applied when the read succeeded (true);
    // the phone numbers, newest first, either way.
    bool Load(CCustomerService& service, std::vector<QString>& phones);

    // The happy-call checks.
    enum HappyCheck { HappyDispatch, HappyComplete, HappyAll, HappyNone };
    // The shortcuts from 배차시 and 완료시.
    void DeriveHappyCallShortcuts();
    // One check changed to the state its member now holds.
    void OnHappyCallChanged(HappyCheck which);
    // A company's default: 0 none, 1 on dispatch, 2 on completion, else both.
    void SetHappyCallDefault(int mode);
    // The default of company companyID in the document's company map; a
    // company missing from it (or no document) counts as mode 0.
    void ApplyCompanyHappyCall(const CPloverDoc* doc, int companyID);

    // The save's five checks in order: the first one's message, or empty.
    QString SaveRefusal() const;
    // Whether the save asks "저장하시겠습니까?" (true) or runs the
    // duplicate-address check: a new customer whose address has 6
    // characters or more and ends in a digit.
    bool AsksBeforeSave() const;
    // The checks, then the question or the duplicate-address check, each
    // told in a message box; true when the save may go on.
    bool ConfirmSave(CPloverApp& app) const;
    // The save's arguments (the happy-call flags inverted for the server).
    tagCustomerSave SaveArgs(int userId) const;

    // The directions text after an address pick: "{address}rest" or, when
    // withPlace and the pick has a place name, "{address(place)}rest"; the
    // rest is the part of the old text after the first "}" up to the next
    // one when it holds "{", else all of it.
    static QString DirectionsAfterPick(const QString& oldText, const QString& address, const QString& place,
                                       bool withPlace);

    // The customer record dialog's further fields: the registrant and the
    // tax-invoice data.
    QString m_strRegUser;
    QString m_strTaxRegNo;
    QString m_strTaxCompany;
    QString m_strTaxBizType;
    QString m_strTaxBizItem;
    QString m_strTaxOwner;
    QString m_strTaxEmail;
    QString m_strTaxMobile;
    QString m_strTaxAddress;
    // The dialog's load: the columns of the panel's, then these.
    void ApplyInfo8(const tagCustomerInfo8& row);
    // The dialog's save: the panel's arguments, then the tax-invoice data.
    tagCustomerSave11 SaveArgs11(int userId) const;
};

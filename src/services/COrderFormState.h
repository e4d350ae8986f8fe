#pragma once
// The value members of the order window that the requests read, with the
// values ResetForm gives them. Kept apart from the widgets so that the
// requests can be built and run without a window.
#include <QDateTime>
#include <QString>
#include <array>

class CObjOrder;

struct COrderFormState {
    // orderer and header
    QString m_strCompanyName, m_strPhone, m_strCustName, m_strCustTel, m_strCustDept, m_strCustContact;
    QString m_strCustMemo, m_strHappyCall, m_strReleaseMinutes;
    int m_nMileage = 0;
    int m_nUseCount = 0;
    bool m_bReserve = false;
    bool m_bReleaseWait = false;
    // origin and destination
    QString m_strStartName, m_strStartDong, m_strStartDept, m_strStartContact, m_strStartTel, m_strStartTel2, m_strStartMap;
    QString m_strDestName, m_strDestDong, m_strDestDept, m_strDestContact, m_strDestTel, m_strDestTel2, m_strDestMap;
    QString m_strStartCode1, m_strStartCode2, m_strDestCode1, m_strDestCode2;
    QString m_strStartAddr1, m_strStartAddr2, m_strStartAddr3, m_strDestAddr1, m_strDestAddr2, m_strDestAddr3;
    QString m_strStartPlaceName; // the registered place last picked into the start (its own name)
    QString m_strDestPlaceName;  // the same for the destination
    // The dong text a place search found nothing for (and the address search
    // was left without a pick): while the block's dong reads so, the block
    // has no place; empty once a place was taken.
    QString m_strStartUnfound, m_strDestUnfound;
    QString m_strRemark;
    // fares and rider
    QString m_strFareBasic, m_strFareExtra, m_strFareDiscount, m_strFareConsign, m_strFareTotal, m_strFareCustomer;
    QString m_strDistance, m_strCommission, m_strRiderCompany, m_strRider;
    int m_nDispatchDistance = 0;
    // ids and positions
    bool m_bInUse = false;
    int m_nOrderId = 0;
    int m_nState = 0, m_nStateSeen = 0;
    int m_nRiderId = 0, m_nRiderSeen = 0;
    int m_nVersionSeen = 0; // the order's row version as loaded, one more after each save of the window's own
    int m_nCompanyId = 0;
    int m_nCustomerId = 0;
    int m_nBizId = 0, m_nStartBizId = 0, m_nDestBizId = 0;
    int m_nStartCustomerId = 0, m_nDestCustomerId = 0;
    int m_nStartX = 0, m_nStartY = 0, m_nDestX = 0, m_nDestY = 0;
    int m_nStartDongId = 0, m_nDestDongId = 0;
    int m_nCustX = 0, m_nCustY = 0, m_nCustDongId = 0;
    QString m_strCustDong, m_strCustAddr1, m_strCustAddr2, m_strCustDongCode1, m_strCustDongCode2, m_strCustTel2, m_strCustMap;
    // codes and options
    int m_nPayKind = 0;
    int m_nCreditKind = 0;
    int m_nCardResult = 0;
    int m_nCarKind = 0;
    int m_nTruckTon = 0;
    int m_nTripKind = 0;
    int m_nSurchargeKind = 0;
    int m_nShareKind = 0;
    int m_nPartnerShare = 0, m_nPartnerShareLoaded = 0;
    int m_nTransferKind = 0;
    bool m_bExpress = false, m_bPickupReturn = false, m_bOtherRegion = false, m_bNoCommission = false;
    bool m_bChargeCustomer = false, m_bConsignment = false;
    bool m_bDiscount = false;
    bool m_bSurcharge = true;
    bool m_bCredit = true;
    bool m_bAutoReleaseLimit = false, m_bAutoShare = false, m_bFixCarKind = false;
    QString m_strChargeMemo, m_strVia;
    int m_nDispatchGroup = 0;
    float m_fDistance = 0.0f;
    int m_nFareType = 0;
    int m_nInvoiceKind = 0;
    int m_nInvoiceState = 0;
    bool m_bReceiptTime = false;
    bool m_bPastOrder = false;
    bool m_bCommission = false;
    int m_nCallListId = 0;
    QString m_strCust0, m_strCust1, m_strCust2;
    bool m_bConsignmentShown = false;
    bool m_bFromPastList = false;
    QString m_strExtRiderName, m_strExtRiderTel, m_strExtCarNo;
    std::array<QString, 6> m_strConsign;
    QDateTime m_dtConsign1, m_dtConsign2;
    int m_nLoadShare = 0, m_nLoadMethod = 0, m_nUnloadMethod = 0, m_nLoadDay = 0, m_nUnloadDay = 0;
    QString m_strLoadDays, m_strUnloadDays;
    int m_nPlaceTarget = 0;
    int m_nCopyMode = 0;
    bool m_bDispatchFlag = false;

    // What ResetForm does to the values: shareKind is the operator's
    // company default, quickMode the "QUICK_MODE" setting.
    void ResetValues(int shareKind, bool quickMode);

    // --- the start and destination blocks ---
    // Both ends are copied by the same rules, member for member.
    enum class End { Start, Dest };
    // From a stored order: name, dong, department, contact, phone,
    // directions, second phone (formatted as a phone number), the two codes
    // (empty for 0) and the position.
    void PlaceFromOrder(const CObjOrder& order, End end);
    void PlacesFromOrder(const CObjOrder& order);
    // The six fares of a stored order, as amounts are shown (separators).
    void FaresFromOrder(const CObjOrder& order);
    // Into an order record: the same texts (the second phone as it stands)
    // and the position; the codes stay the record's.
    void PlaceToOrder(CObjOrder& order, End end) const;
    void PlacesToOrder(CObjOrder& order) const;
    // The whole block of another form: the texts, codes, address words,
    // position and the dong, business-client and customer ids.
    void CopyPlace(const COrderFormState& from, End end);
    // The block's dong is one no search found: it has no place to go to.
    bool PlaceUnfound(End end) const;
    // A place code as the form shows it: empty for 0 and below.
    static QString CodeText(int code);
};

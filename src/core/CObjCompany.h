#pragma once
// One company or branch as the company lists return it.
#include "core/ObjectSink.h"
#include "platform/CObject.h"

#include <QString>

class CDbStmt;
class CPloverApp;

class CObjCompany : public CObject {
public:
    // The company lists: the first 21 columns are shared, the rest differ.
    enum class Row { AllCompany2, OurCompany1, CoaCompany, OurCompany2 };

    CObjCompany() = default;
    CObjCompany(const CObjCompany&) = default;
    ~CObjCompany() override = default;
    // Refreshes a cached company in place (pointers to it stay valid).
    void CopyFrom(const CObjCompany& other);

    // Binds the columns of one company list into this object.
    void BindRow(CDbStmt& st, Row row);
    // The last four columns of the lists that carry a new order's defaults.
    void BindOrderDefaults(CDbStmt& st);
    // Runs one company list ("ca_AllCompany2 (%d)", "ca_OurCompany1 (%d)",
    // "ca_CoaCompany (%d)", "ca_OurCompany2 (%d, %d)"); one object per row.
    static bool Load(CPloverApp& app, Row row, int companyCode, int userID,
                     const ObjectSink<CObjCompany>& sink);

    int m_nCompanyID = 0;
    int m_nCenterCode = 0;
    int m_nMasterCode = 0;
    int m_nParentCode = 0;
    int m_nLinkCode = 0;
    int m_nCompanyNo = 0;
    int m_nGroupCode = 0;
    int m_nCol6 = 0;
    int m_nCol7 = 0;
    int m_nCol8 = 0;
    int m_nCol9 = 0;
    int m_nCol10 = 0;
    int m_nOrderInitValue = 0;
    int m_nCol12 = 0;
    int m_nCol18 = 0;
    int m_nMemberValue = 0;
    int m_nCol19 = 0;
    int m_bCol21 = 0;
    int m_nCol22 = 0;
    int m_nCol23 = 0;
    int m_nCol24 = 0;
    int m_nCol25 = 0;
    int m_nOrderFormValue = 0;
    int m_nPriceType = 0;
    int m_nCustomerValue = 0;
    int m_nShareGroupID = 0;
    int m_nInnerShareID = 0;
    int m_nListValue = 0;
    // New customers' happy-call SMS: 0 none, 1 dispatch, 2 completion, else both.
    int m_nHappyCallMode = 0;
    bool m_bOrderFlag1 = false;
    bool m_bOrderFlag2 = false;
    bool m_bCol26 = false;
    bool m_bCol27 = false;
    bool m_bCol28 = false;
    bool m_bCol29 = false;
    QString m_strCoaliName;
    QString m_strName;
    QString m_strNumberList;
    QString m_strTel;
    QString m_strCancelTel;
    QString m_strFax;
    QString m_strCol17;
    // The defaults a new order of the company takes (the all-companies and
    // own-company lists): dispatch distance in km, vehicle kind (0 오토 ...
    // 5 트럭), and the flags of 거리제한 자동해제 and 자동공유. The company
    // record's save keeps them current.
    int m_nDispatchDistance = 0;
    int m_nDefaultCar = 0;
    int m_bAutoReleaseLimit = 0;
    int m_bAutoShare = 0;
    // Set by the company record's save; no company list reads it.
    int m_nShareMode = 0;
};

/*
 * Creates, copies and fills customer records. For a search, BindSearchRow attaches the fields to a
 * statement and sends the two timestamps to a separate RowTimes; once a row is fetched,
 * TakeRowTimes turns those into the date members. The m_bBound flag belongs to each object and
 * does not travel with a copy.
 */
#include "core/CObjCustomer.h"

#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"

CObjCustomer::CObjCustomer(bool bound) : m_bBound(bound)
{
    // One clock reading for all three, so they start out equal.
    m_dtFirstUse = m_dtLastUse = m_dtTime3 = QDateTime::currentDateTime();
}

// Goes through the assignment operator, so m_bBound is not taken from other.
CObjCustomer::CObjCustomer(const CObjCustomer& other) : CObject(other)
{
    *this = other;
}

// Copies member by member, so a new field must be added to this list or copies will silently lack
// it.
CObjCustomer& CObjCustomer::operator=(const CObjCustomer& other)
{
    if (this == &other)
        return *this;
    // Saved here and put back at the end, so the target keeps its own flag whatever other holds.
    const bool bound = m_bBound;
    CObject::operator=(other);
    m_nCustomerID = other.m_nCustomerID;
    m_nDoneCount = other.m_nDoneCount;
    m_nCol10 = other.m_nCol10;
    m_nMileage = other.m_nMileage;
    m_nCol17 = other.m_nCol17;
    m_nCol19 = other.m_nCol19;
    m_nSectionValue = other.m_nSectionValue;
    m_nCol24 = other.m_nCol24;
    m_nCol39 = other.m_nCol39;
    m_nCorporate = other.m_nCorporate;
    m_bCol12 = other.m_bCol12;
    m_bNoBaechaHappyCall = other.m_bNoBaechaHappyCall;
    m_bNoDoneHappyCall = other.m_bNoDoneHappyCall;
    m_bCol20 = other.m_bCol20;
    m_nPosX = other.m_nPosX;
    m_nPosY = other.m_nPosY;
    m_nPayKind = other.m_nPayKind;
    m_nPlaceNo1 = other.m_nPlaceNo1;
    m_nPlaceNo2 = other.m_nPlaceNo2;
    m_nCol36 = other.m_nCol36;
    m_nCol35 = other.m_nCol35;
    m_nCol34 = other.m_nCol34;
    m_nCol40 = other.m_nCol40;
    m_nCol41 = other.m_nCol41;
    m_nPriceType = other.m_nPriceType;
    m_dtFirstUse = other.m_dtFirstUse;
    m_dtLastUse = other.m_dtLastUse;
    m_dtTime3 = other.m_dtTime3;
    m_strBizName = other.m_strBizName;
    m_strName = other.m_strName;
    m_strCol4 = other.m_strCol4;
    m_strManagerTel = other.m_strManagerTel;
    m_strTel = other.m_strTel;
    m_strCol43 = other.m_strCol43;
    m_strCol44 = other.m_strCol44;
    m_strBaseDong = other.m_strBaseDong;
    m_strCol6 = other.m_strCol6;
    m_strAddress = other.m_strAddress;
    m_strOrderMemo = other.m_strOrderMemo;
    m_strCol16 = other.m_strCol16;
    m_strSectionText = other.m_strSectionText;
    m_strCol21 = other.m_strCol21;
    m_strMemo = other.m_strMemo;
    m_strDept = other.m_strDept;
    m_strManager = other.m_strManager;
    m_strCol30 = other.m_strCol30;
    m_strTel2 = other.m_strTel2;
    m_strWebID = other.m_strWebID;
    m_strWebPW = other.m_strWebPW;
    m_strSalesman = other.m_strSalesman;
    m_strMobile = other.m_strMobile;
    m_bBound = bound;
    return *this;
}

// Binds 44 columns by position; a field named with Col and a number sits at that column, which
// helps to check the order. The object and times must both stay alive while rows are fetched.
// Members not bound here, such as m_dtTime3 and m_strWebID, keep their earlier values.
void CObjCustomer::BindSearchRow(CDbStmt& st, RowTimes& times)
{
    st.BindInt(&m_nCustomerID).BindText(&m_strName, 80).BindText(&m_strTel, 80).BindText(&m_strCol4, 80);
    st.BindText(&m_strBaseDong, 80).BindText(&m_strCol6, 80).BindText(&m_strAddress, 4096);
    st.BindShort(&m_nCorporate).BindShort(&m_nDoneCount).BindInt(&m_nCol10).BindInt(&m_nMileage);
    st.BindBool(&m_bCol12).BindTimestamp(&times.firstUse).BindTimestamp(&times.lastUse);
    st.BindText(&m_strOrderMemo, 4096).BindText(&m_strCol16, 80).BindShort(&m_nCol17);
    // Keeps the later columns in step; without it m_nCol19 would receive column 18.
    st.Skip(1); // column 18
    st.BindShort(&m_nCol19).BindBool(&m_bCol20).BindText(&m_strCol21, 4096).BindText(&m_strMemo, 4096);
    st.BindText(&m_strBizName, 80).BindInt(&m_nCol24).BindInt(&m_nPosX).BindInt(&m_nPosY);
    st.BindBool(&m_bNoBaechaHappyCall).BindText(&m_strDept, 80).BindText(&m_strManager, 80);
    st.BindText(&m_strCol30, 80).BindInt(&m_nPayKind).BindInt(&m_nPlaceNo1).BindInt(&m_nPlaceNo2);
    st.BindInt(&m_nCol34).BindInt(&m_nCol35).BindInt(&m_nCol36).BindText(&m_strManagerTel, 80);
    st.BindText(&m_strTel2, 80).BindInt(&m_nCol39).BindInt(&m_nCol40).BindInt(&m_nCol41);
    st.BindInt(&m_nPriceType).BindText(&m_strCol43, 80).BindText(&m_strCol44, 80);
}

// Call after each fetched row, since binding alone does not update the date members. Only the date
// survives: 14:35 becomes 00:00 of the same day.
void CObjCustomer::TakeRowTimes(const RowTimes& times)
{
    m_dtFirstUse = QDateTime(ToOleDateTime(times.firstUse).date(), QTime(0, 0));
    m_dtLastUse = QDateTime(ToOleDateTime(times.lastUse).date(), QTime(0, 0));
}

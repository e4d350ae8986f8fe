/*
 * Reads four company lists into one type. Load picks the procedure call, lets BindRow attach a
 * template object's fields to the statement, and passes both to FetchObjects with the sink.
 * Columns are matched by position, so the order of the Bind calls is the contract with the
 * database.
 */
#include "core/CObjCompany.h"

#include "core/ObjectLoader.h"

void CObjCompany::CopyFrom(const CObjCompany& other)
{
    // Overwrites every member, including ones no list binds, such as m_nShareMode.
    if (this != &other)
        *this = other;
}

void CObjCompany::BindRow(CDbStmt& st, Row row)
{
    // Columns 1-21, the same in every list.
    st.BindInt(&m_nCompanyID).BindInt(&m_nCenterCode).BindInt(&m_nParentCode).BindInt(&m_nGroupCode);
    st.BindText(&m_strNumberList, 4096);
    st.BindShort(&m_nCol6).BindShort(&m_nCol7).BindInt(&m_nCol8).BindInt(&m_nCol9);
    st.BindShort(&m_nCol10).BindShort(&m_nOrderInitValue).BindShort(&m_nCol12);
    st.BindText(&m_strName, 80).BindText(&m_strTel, 80).BindText(&m_strCancelTel, 80);
    st.BindText(&m_strFax, 80).BindText(&m_strCol17, 80);
    st.BindShort(&m_nCol18).BindInt(&m_nCol19).BindInt(&m_nMasterCode);
    BindBitLow(st, &m_bCol21);

    // This list has its own columns 22 to 43, with m_nLinkCode in the middle of the fields the
    // others share, so it is bound in full and returns early.
    if (row == Row::AllCompany2) {
        st.BindInt(&m_nCol22).BindInt(&m_nCol23).BindInt(&m_nCol24).BindInt(&m_nCol25);
        st.BindBool(&m_bCol26).BindBool(&m_bCol27).BindBool(&m_bCol28).BindBool(&m_bCol29);
        st.BindInt(&m_nShareGroupID).BindInt(&m_nOrderFormValue).BindInt(&m_nPriceType);
        st.BindInt(&m_nLinkCode).BindInt(&m_nCustomerValue).BindShort(&m_nCompanyNo);
        st.BindInt(&m_nInnerShareID).BindBool(&m_bOrderFlag1).BindBool(&m_bOrderFlag2);
        st.BindInt(&m_nHappyCallMode);
        BindOrderDefaults(st);
        return;
    }
    // The shorter lists: columns 22-26 alike.
    st.BindInt(&m_nShareGroupID).BindInt(&m_nOrderFormValue).BindInt(&m_nPriceType);
    st.BindInt(&m_nCustomerValue).BindShort(&m_nCompanyNo);
    switch (row) {
    case Row::OurCompany1:
        // Column 27 is bound as a short here and in CoaCompany but as an int in OurCompany2; keep
        // the widths apart.
        st.BindShort(&m_nInnerShareID).BindBool(&m_bOrderFlag1).BindBool(&m_bOrderFlag2);
        BindOrderDefaults(st);
        break;
    case Row::CoaCompany:
        st.BindShort(&m_nInnerShareID);
        break;
    case Row::OurCompany2:
        st.BindInt(&m_nInnerShareID).BindBool(&m_bOrderFlag1).BindShort(&m_nListValue);
        BindOrderDefaults(st);
        break;
    // Already handled by the early return; listed so the switch names every Row.
    case Row::AllCompany2:
        break;
    }
}

void CObjCompany::BindOrderDefaults(CDbStmt& st)
{
    // Must be called last, as these columns close the row: 40 to 43 in AllCompany2, 30 to 33 in
    // the two own-company lists.
    st.BindInt(&m_nDispatchDistance).BindInt(&m_nDefaultCar).BindInt(&m_bAutoReleaseLimit).BindInt(&m_bAutoShare);
}

bool CObjCompany::Load(CPloverApp& app, Row row, int companyCode, int userID,
                       const ObjectSink<CObjCompany>& sink)
{
    CDbCall call;
    switch (row) {
    case Row::AllCompany2: call = CDbCall("ca_AllCompany2 (%d)", companyCode); break;
    case Row::OurCompany1: call = CDbCall("ca_OurCompany1 (%d)", companyCode); break;
    case Row::CoaCompany: call = CDbCall("ca_CoaCompany (%d)", companyCode); break;
    // The only list that uses userID.
    case Row::OurCompany2: call = CDbCall("ca_OurCompany2 (%d, %d)", companyCode, userID); break;
    }
    // Declared before st so that the bound fields outlive the statement.
    CObjCompany templ;
    CDbStmt st(app);
    templ.BindRow(st, row);
    return FetchObjects(app, st, call, templ, sink);
}

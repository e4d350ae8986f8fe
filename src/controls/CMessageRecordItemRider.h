#pragma once
// Rider number and name from the document's rider map, with the rider's
// contact data as the tooltip and the vehicle as the icon. Riders of the
// packed-text company carry their data in the row's texts instead.
#include "platform/CReportRecordItem.h"

class CObjRider;

class CMessageRecordItemRider : public CReportRecordItem {
public:
    CMessageRecordItemRider(int riderId, int companyCode, const QString& name, const QString& phone,
                            const QString& affiliation, int iconFlag);
    const char* GetClassName() const override { return "CMessageRecordItemRider"; }
    void SetRider(int riderId, int companyCode, const QString& name, const QString& phone,
                  const QString& affiliation, int iconFlag);
    // Looks the rider up each time; also sets the tooltip.
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

    int GetRiderId() const { return m_nRiderID; }
    int GetCompanyCode() const { return m_nCompanyCode; }
    int GetPackedRiderNo() const { return m_nRiderNo; }
    const QString& GetNameText() const { return m_strName; }
    const QString& GetTerminalText() const { return m_strTerminal; }
    const QString& GetContactText() const { return m_strContact; }
    const QString& GetAffiliationText() const { return m_strAffiliation; }
    const QString& GetAffiliationPhoneText() const { return m_strAffiliationPhone; }

private:
    void SplitPhone(const QString& phone);
    void SplitAffiliation(const QString& affiliation);
    void ReadName(const QString& name);
    static const CObjRider* FindRider(int riderId);

    // The rider object is looked up in the document's map at every use, never
    // kept: the map replaces its objects when a rider is loaded again.
    int m_nRiderID = 0;
    int m_nCompanyCode = 0;
    int m_nRiderNo = 0; // read from the packed name text
    QString m_strName;
    QString m_strTerminal;
    QString m_strContact;
    QString m_strAffiliation;
    QString m_strAffiliationPhone;
};

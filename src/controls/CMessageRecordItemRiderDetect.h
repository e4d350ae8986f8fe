#pragma once
// Rider of a tracking list: number and name from the document's rider map,
// the tracking state (position, connection, own centre) as the icon. The
// tracking rows change the icon directly through SetIconIndex.
#include "platform/CReportRecordItem.h"

class CObjRider;

class CMessageRecordItemRiderDetect : public CReportRecordItem {
public:
    explicit CMessageRecordItemRiderDetect(const CObjRider* pRider);
    const char* GetClassName() const override { return "CMessageRecordItemRiderDetect"; }
    // Looks the rider up each time; also sets the tooltip.
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;
    int GetRiderId() const { return m_nRiderID; }

    // 4/1/0 for a rider of the logged-in company's centre with a position,
    // connected, neither; 5/3/2 for another centre.
    static int TrackingIcon(const CObjRider& rider);

private:
    // The rider object is looked up in the document's map at every use.
    int m_nRiderID = 0;
};

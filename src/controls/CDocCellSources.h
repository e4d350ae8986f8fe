#pragma once
// Cell sources over the running document and application object: the
// caches of the document, the logged-in company, the cancel reasons and the
// server's clock. The clock and the single-rider loader can be replaced.
#include "controls/CCellSources.h"

#include <functional>

class CPloverApp;

class CDocCellSources : public CCellSources {
public:
    CDocCellSources(CPloverApp& app, CPloverDoc& doc);

    int GetCompanyNo() const override;
    bool FindRiderGroupName(int id, QString* name) const override;
    QStringList GetTonList() const override;
    QStringList GetCarTypeList(int list) const override;
    CPloverDoc* GetDocument() const override { return &m_doc; }
    void LoadRider(int riderId) const override;
    int GetCenterCode() const override;
    QString GetCancelReason(int index) const override;
    QDateTime Now() const override;

    // Replaces the clock (by default the server's time, CPloverApp::ServerNow).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Sets what loads one rider into the document's rider map.
    void SetRiderLoader(std::function<void(int)> loader) { m_loadRider = std::move(loader); }

private:
    CPloverApp& m_app;
    CPloverDoc& m_doc;
    std::function<QDateTime()> m_clock;
    std::function<void(int)> m_loadRider;
};

#pragma once
// What the coded grid cells read from the document and the application:
// the logged-in company, rider-group names, the vehicle lists, the company
// and rider caches, cancel reasons and the clock. The document installs its
// implementation; without one the lists are empty and no document is known.
#include <QDateTime>
#include <QString>
#include <QStringList>

class CPloverDoc;

class CCellSources {
public:
    virtual ~CCellSources() = default;

    virtual int GetCompanyNo() const { return 0; }
    // Name of the rider group with that id; false when there is none.
    virtual bool FindRiderGroupName(int id, QString* name) const { return false; }
    // Ton list ("ca_InitTon").
    virtual QStringList GetTonList() const { return {}; }
    // Truck body names: list 1 for the small tonnages, list 2 for the large.
    virtual QStringList GetCarTypeList(int list) const { return {}; }

    // The document whose company and rider maps the cells read; none by default.
    virtual CPloverDoc* GetDocument() const { return nullptr; }
    // Asks the document to load one rider missing from its rider map.
    virtual void LoadRider(int riderId) const {}
    // Centre code of the logged-in company.
    virtual int GetCenterCode() const { return 0; }
    // Cancel-reason text 0 to 8; empty outside.
    virtual QString GetCancelReason(int index) const { return {}; }
    // The current time that order ages are measured against.
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }

    // The installed sources (an empty default when none is installed).
    static const CCellSources& Current();
    // Installs the sources (not owned); null restores the empty default.
    static void SetCurrent(const CCellSources* pSources);
};

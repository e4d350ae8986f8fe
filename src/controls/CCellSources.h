#pragma once
// What the coded grid cells read from the document and the application:
// the logged-in company, rider-group names and the vehicle lists. The
// document installs its implementation; without one the lists are empty.
#include <QString>
#include <QStringList>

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

    // The installed sources (an empty default when none is installed).
    static const CCellSources& Current();
    // Installs the sources (not owned); null restores the empty default.
    static void SetCurrent(const CCellSources* pSources);
};

/*
 * Creates record items from class names and answers whether one named class derives from another,
 * from a single table that maps a name to its direct base and a creator. The table is built on
 * first use with the four basic item classes, so Register can be called even during static
 * initialisation.
 */
#include "platform/CReportItemFactory.h"

#include "platform/CReportRecordItem.h"
#include "platform/CReportRecordItemDateTime.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

#include <QHash>

namespace {
struct Entry {
    QByteArray base;
    CReportItemFactory::Creator create;
};

QHash<QByteArray, Entry>& Registry()
{
    static QHash<QByteArray, Entry> registry = [] {
        QHash<QByteArray, Entry> r;
        r.insert("CReportRecordItem", {QByteArray(), [] { return new CReportRecordItem; }});
        r.insert("CReportRecordItemText", {"CReportRecordItem", [] { return new CReportRecordItemText; }});
        r.insert("CReportRecordItemNumber", {"CReportRecordItem", [] { return new CReportRecordItemNumber; }});
        r.insert("CReportRecordItemDateTime", {"CReportRecordItem", [] { return new CReportRecordItemDateTime; }});
        return r;
    }();
    return registry;
}
} // namespace

void CReportItemFactory::Register(const QByteArray& name, const QByteArray& base, Creator create)
{
    // Registering a name again replaces its base and creator.
    Registry().insert(name, {base, std::move(create)});
}

bool CReportItemFactory::IsRegistered(const QByteArray& name)
{
    return Registry().contains(name);
}

CReportRecordItem* CReportItemFactory::Create(const QByteArray& name)
{
    auto it = Registry().constFind(name);
    // The item is newly allocated and belongs to the caller. A name registered with an empty
    // creator gives null as well.
    return it == Registry().constEnd() || !it->create ? nullptr : it->create();
}

bool CReportItemFactory::IsKindOf(const QByteArray& name, const QByteArray& base)
{
    QByteArray current = name;
    // Climbs from class to base: CReportRecordItemText matches CReportRecordItem on the second
    // step. The limit of 64 steps ends the climb if registered bases form a circle.
    for (int depth = 0; depth < 64 && !current.isEmpty(); ++depth) {
        if (current == base)
            return true;
        auto it = Registry().constFind(current);
        if (it == Registry().constEnd())
            return false;
        current = it->base;
    }
    return false;
}

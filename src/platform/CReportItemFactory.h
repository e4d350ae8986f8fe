#pragma once
// Item classes by name, so that serialised rows can be read back into items
// of the classes that wrote them, and callers can ask whether a named class
// derives from another.
#include <QByteArray>

#include <functional>

class CReportRecordItem;

class CReportItemFactory {
public:
    using Creator = std::function<CReportRecordItem*()>;

    // Registers a class under its name with its direct base ("" for none).
    static void Register(const QByteArray& name, const QByteArray& base, Creator create);
    static bool IsRegistered(const QByteArray& name);
    // A new item of the named class, or null for an unknown name.
    static CReportRecordItem* Create(const QByteArray& name);
    // True when `name` is `base` or derives from it through registered bases.
    static bool IsKindOf(const QByteArray& name, const QByteArray& base);
};

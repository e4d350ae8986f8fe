/*
 * Keeps one process-wide list of openers behind a mutex. Each COpener adds itself when constructed
 * and removes itself when destroyed, and the listing asks an entry through its stored function
 * whether it is set.
 */
#include "platform/COpener.h"

#include <mutex>
#include <vector>

namespace {

struct Entry {
    const char* name;
    const void* opener;
    bool (*isSet)(const void*);
};

struct Registry {
    std::mutex lock;
    std::vector<Entry> entries;
};

Registry& Instance()
{
    // Built on first use, so static openers in other files can register whatever the order of
    // initialisation.
    static Registry registry;
    return registry;
}

} // namespace

QStringList COpenerRegistry::Names(bool unsetOnly)
{
    Registry& r = Instance();
    std::lock_guard<std::mutex> guard(r.lock);
    QStringList names;
    for (const Entry& e : r.entries)
        if (!unsetOnly || !e.isSet(e.opener))
            names << QString::fromLatin1(e.name);
    return names;
}

void COpenerRegistry::Add(const char* name, const void* opener, bool (*isSet)(const void*))
{
    Registry& r = Instance();
    std::lock_guard<std::mutex> guard(r.lock);
    r.entries.push_back({name, opener, isSet});
}

void COpenerRegistry::Remove(const void* opener)
{
    Registry& r = Instance();
    std::lock_guard<std::mutex> guard(r.lock);
    std::erase_if(r.entries, [opener](const Entry& e) { return e.opener == opener; });
}

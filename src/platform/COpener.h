#pragma once
// An opener: a window of a higher layer that a lower one opens, set by the
// application's start-up. Every opener that exists is listed by name, set or
// not, so that a check of the start-up finds each one left unset, also one
// added later. A copy is a plain function and is not listed.
#include <QStringList>
#include <functional>

class COpenerRegistry {
public:
    // The names of the openers that exist now, in the order they were made;
    // `unsetOnly` lists those without a function.
    static QStringList Names(bool unsetOnly = false);
    static void Add(const char* name, const void* opener, bool (*isSet)(const void*));
    static void Remove(const void* opener);
};

template <class Sig>
class COpener : public std::function<Sig> {
public:
    explicit COpener(const char* name) { COpenerRegistry::Add(name, this, &IsSet); }
    COpener(const COpener& other) = delete;
    ~COpener() { COpenerRegistry::Remove(this); }
    using std::function<Sig>::operator=;
    COpener& operator=(const COpener& other)
    {
        std::function<Sig>::operator=(static_cast<const std::function<Sig>&>(other));
        return *this;
    }
    // The function alone, for keeping and putting back.
    std::function<Sig> Function() const { return static_cast<const std::function<Sig>&>(*this); }

private:
    static bool IsSet(const void* opener) { return bool(*static_cast<const COpener*>(opener)); }
};

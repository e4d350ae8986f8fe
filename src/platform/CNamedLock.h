#pragma once
// A named lock that exists as long as a copy of the program holds it
// (the stand-in of a named mutex). Holding it decides nothing by itself.
#include <QString>
#include <memory>

class QLockFile;

class CNamedLock {
public:
    explicit CNamedLock(const QString& name);
    ~CNamedLock();
    CNamedLock(const CNamedLock&) = delete;
    CNamedLock& operator=(const CNamedLock&) = delete;

    bool IsHeld() const { return m_held; }            // this copy holds it
    bool ExistedBefore() const { return m_existed; }  // another copy held it at creation

private:
    std::unique_ptr<QLockFile> m_file;
    bool m_held = false;
    bool m_existed = false;
};

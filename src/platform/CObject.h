#pragma once
// Root of the data objects: a virtual destructor and an archive hook that
// does nothing. Objects are never serialised by this program.
class CArchive;

class CObject {
public:
    virtual ~CObject() = default;
    virtual const char* GetRuntimeClass() const { return "CObject"; }
    virtual void Serialize(CArchive&) {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#pragma once
// One delivery order as the client holds it. Filled column by column from the
// order rows (see COrderRowBinding); copied by content; an order of another
// company has its customer data blanked (MaskOtherCompany).
#include "core/COrderFields.h"

class CObjOrder : public COrderFields {
public:
    // bReleaseOnDestroy: the object is the binding target of a loader that
    // leaves the release of the text buffers to the destructor.
    explicit CObjOrder(bool bReleaseOnDestroy = false);
    // Every member except m_bReleaseOnDestroy, which starts at false.
    CObjOrder(const CObjOrder& other);
    // Every member except m_bReleaseOnDestroy (the target keeps its own); then
    // masks the target when the copied m_bOtherCompany is set.
    CObjOrder& operator=(const CObjOrder& other);
    virtual ~CObjOrder();

    // Cuts every text at its first zero character.
    void ReleaseBuffers();
    // Blanks another company's customer data: the ordering-customer texts, the
    // start, destination and remark texts unless the share kind is 3 or 4, and
    // the customer charge.
    void MaskOtherCompany();

    bool m_bReleaseOnDestroy = false;
};

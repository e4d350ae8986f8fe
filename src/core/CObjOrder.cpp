/*
 * Copies, masks and trims orders on top of the fields kept in COrderFields. Copy construction
 * takes the source as it stands, while assignment goes on to mask the target.
 */
#include "core/CObjOrder.h"

CObjOrder::CObjOrder(bool bReleaseOnDestroy)
    : m_bReleaseOnDestroy(bReleaseOnDestroy)
{
}

// m_bReleaseOnDestroy is not copied, so a copy does not trim its texts on destruction.
CObjOrder::CObjOrder(const CObjOrder& other)
    : COrderFields(other)
{
}

CObjOrder& CObjOrder::operator=(const CObjOrder& other)
{
    COrderFields::operator=(other);
    // Tested after the base copy, because the flag that counts is the one just taken from the
    // source.
    if (m_bOtherCompany)
        MaskOtherCompany();
    return *this;
}

CObjOrder::~CObjOrder()
{
    if (m_bReleaseOnDestroy)
        ReleaseBuffers();
}

void CObjOrder::ReleaseBuffers()
{
    for (QString* s : {&m_strReceiver, &m_strCustomerPhone, &m_strCustomerPhone2, &m_strCustomerName,
                       &m_strReportText1, &m_strReportText2, &m_strRef45, &m_strCustomerDept,
                       &m_strCustomerPerson, &m_strStartPhone, &m_strStartName, &m_strStartDept,
                       &m_strStartPerson, &m_strStartPlace, &m_strStartGuide, &m_strDestPhone,
                       &m_strDestName, &m_strDestDept, &m_strDestPerson, &m_strDestPlace,
                       &m_strDestGuide, &m_strCustomerMemo, &m_strRemark, &m_strViaRoute,
                       &m_strStartPhone2, &m_strDestPhone2, &m_strViaDetail, &m_strBaechaGroupName,
                       &m_strRef79, &m_strHappyCallPhone, &m_strOutRiderName, &m_strOutRiderPhone,
                       &m_strOutCarNo, &m_strStartSido, &m_strStartSigungu, &m_strStartDong,
                       &m_strDestSido, &m_strDestSigungu, &m_strDestDong, &m_strRef121}) {
        // Five characters "AB" plus three zeros give n = 2 and become "AB"; without a zero n is -1
        // and the text stays whole.
        const qsizetype n = s->indexOf(QChar(u'\0'));
        if (n >= 0)
            s->truncate(n);
    }
}

void CObjOrder::MaskOtherCompany()
{
    m_strCustomerPhone.clear();
    m_strCustomerName.clear();
    m_strCustomerPhone2.clear();
    m_strCustomerPerson.clear();
    m_strCustomerDept.clear();
    // Kind 2 clears these nine texts, kinds 3 and 4 keep them.
    if (m_nShareKind != 3 && m_nShareKind != 4) {
        m_strStartPerson.clear();
        m_strStartName.clear();
        m_strStartDept.clear();
        m_strStartGuide.clear();
        m_strDestPerson.clear();
        m_strDestDept.clear();
        m_strDestGuide.clear();
        m_strDestName.clear();
        m_strRemark.clear();
    }
    m_nCustomerCharge = 0;
}

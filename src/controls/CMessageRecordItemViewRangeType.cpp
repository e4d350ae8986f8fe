/*
 * Builds a slash-separated caption from flag bits and stores it with the flags as the code.
 */
#include "controls/CMessageRecordItemViewRangeType.h"

CMessageRecordItemViewRangeType::CMessageRecordItemViewRangeType(int flags)
{
    SetValue(flags);
}

void CMessageRecordItemViewRangeType::SetValue(int flags)
{
    SetCode(flags, CaptionOf(flags));
    ApplyPriorityRule();
}

QString CMessageRecordItemViewRangeType::CaptionOf(int flags)
{
    static const struct { int bit; const char16_t* text; } kBits[] = {
        {0x01, u"오토/"}, {0x02, u"다마/"}, {0x04, u"라보/"}, {0x08, u"밴/"},
        {0x10, u"지하철/"}, {0x20, u"트럭/"}, {0x40, u"카드/"},
    };
    QString caption;
    for (const auto& b : kBits)
        if (flags & b.bit)
            caption += QString::fromUtf16(b.text);
    // Each label brings its own slash, so 0x21 gives "오토/트럭/" and loses the last one here. With no
    // known bit set, chopping the empty string does nothing.
    caption.chop(1);
    return caption;
}

#include "core/SecretText.h"

#include <cstring>

void WipeText(QString& text)
{
    // Not text.fill(): on a shared buffer that would wipe a fresh copy only.
    QString::DataPointer& d = text.data_ptr();
    if (d.isMutable() && d.data() && d.size > 0) {
        volatile char16_t* p = d.data();
        for (qsizetype i = 0; i < d.size; ++i)
            p[i] = 0;
    }
    text.clear();
}

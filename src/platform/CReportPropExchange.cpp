/*
 * Each overload writes its argument when storing and overwrites it from the stream when loading,
 * so the sequence and types of a caller's calls are the data layout in both directions.
 */
#include "platform/CReportPropExchange.h"

#include <QColor>

void CReportPropExchange::Exchange(int& value)
{
    if (m_bStoring) m_stream << qint32(value);
    else { qint32 v = 0; m_stream >> v; value = v; }
}

void CReportPropExchange::Exchange(double& value)
{
    if (m_bStoring) m_stream << value;
    else m_stream >> value;
}

void CReportPropExchange::Exchange(bool& value)
{
    if (m_bStoring) m_stream << value;
    else m_stream >> value;
}

void CReportPropExchange::Exchange(QString& value)
{
    if (m_bStoring) m_stream << value;
    else m_stream >> value;
}

void CReportPropExchange::Exchange(QColor& value)
{
    if (m_bStoring) {
        // The flag keeps an unset colour apart from black, which the rgba number alone could not
        // do.
        m_stream << bool(value.isValid()) << quint32(value.rgba());
    } else {
        bool valid = false;
        quint32 rgba = 0;
        m_stream >> valid >> rgba;
        value = valid ? QColor::fromRgba(rgba) : QColor();
    }
}

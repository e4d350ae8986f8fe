#pragma once
// Reads or writes item properties through one stream, so that one function
// describes both directions (rows copied to the clipboard or dragged).
#include <QDataStream>
#include <QString>

class QColor;

class CReportPropExchange {
public:
    explicit CReportPropExchange(QDataStream& stream, bool storing)
        : m_stream(stream), m_bStoring(storing) {}

    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }
    QDataStream& Stream() { return m_stream; }

    void Exchange(int& value);
    void Exchange(double& value);
    void Exchange(bool& value);
    void Exchange(QString& value);
    void Exchange(QColor& value);

private:
    QDataStream& m_stream;
    bool m_bStoring;
};

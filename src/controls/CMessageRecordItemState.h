#pragma once
// Order state: its name, an icon (the age of a received order, the reason
// of an inquiry), the cancel reason as the tooltip, and a key that orders
// rows by state and then by the time since the state was set.
#include "controls/CMessageRecordItemCode.h"

#include <QDateTime>

class CMessageRecordItemState : public CMessageRecordItemCode {
public:
    static constexpr int kStateReceived = 2;
    static constexpr int kStateCancelled = 7;
    static constexpr int kStateInquiry = 8;
    static constexpr int kStatePartner = 13;

    CMessageRecordItemState(int state, const QDateTime& stateTime, int reason, int kind);
    const char* GetClassName() const override { return "CMessageRecordItemState"; }
    void SetValue(int state, const QDateTime& stateTime, int reason, int kind);
    // Timer refresh: the age icon of a received order; caption and key stay.
    void UpdateIcon(int state, const QDateTime& stateTime);
    QString GetCaption(const CReportColumn* pColumn) const override;
    void DoPropExchange(CReportPropExchange* pPX) override;

    int GetState() const { return m_nCode; }
    const QDateTime& GetStateTime() const { return m_dtState; }

    // Name of the state; empty for states without one.
    static QString StateCaption(int state);
    // Icon 9 to 29: whole minutes since the state's time, held to 0..20.
    static int AgeIcon(const QDateTime& stateTime, const QDateTime& now);
    // state x 1,000,000 + the elapsed time of day as HHMMSS.
    static int SortKey(int state, const QDateTime& stateTime, const QDateTime& now);

private:
    static int PlainIcon(int state);
    void ApplyKey();

    QDateTime m_dtState;
};

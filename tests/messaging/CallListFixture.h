/*
 * Builds a received-call list over an order-window pool and hooks both into the frame that the
 * base fixture makes, so a call given to the frame runs through to list rows and order windows.
 * Tests seed stored calls with PutCall or live ones through the list itself, then read back what
 * the grid shows with Shown and Row. The frame holds plain pointers to both objects, so setup
 * creates the pool before the list and teardown unhooks them before destroying them in reverse.
 */
#pragma once
// The incoming-call fixture with the real received-call list and a real
// order-window pool in place of the recorders.
#include "mainframe/CallFixture.h"

#include "controls/CRecordReportCTI.h"
#include "messaging/CDlgCallList.h"
#include "orders/entry/CDlgOrderNew.h"
#include "orders/entry/COrderWindowPool.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"

class CallListFixture : public CallFixture {
protected:
    void SetUp() override
    {
        CallFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        pool = std::make_unique<COrderWindowPool>(App(), frame.get());
        frame->SetOrderWindows(pool.get());
        calls = std::make_unique<CDlgCallList>(App(), pool.get());
        frame->m_pCallList = calls.get();
    }
    void TearDown() override
    {
        // The frame is null when the base setup stopped early; the resets below are harmless on
        // empty pointers.
        if (frame) {
            frame->m_pCallList = nullptr;
            frame->SetOrderWindows(nullptr);
        }
        calls.reset();
        pool.reset();
        CallFixture::TearDown();
    }
    // The shown rows, top to bottom, as "time|CTI|내선|phone|customer|dept|contact|client|key".
    QStringList Shown() const
    {
        QStringList out;
        for (CReportRecord* rec : calls->Grid()->GetModel()->GetShownRecords()) {
            const auto* r = dynamic_cast<const CRecordReportCTI*>(rec);
            if (!r)
                continue;
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << r->GetItem(c)->GetCaption(nullptr);
            cells << QString::number(r->m_nKey);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Gives null past the end or for a record of another type. The index counts every shown
    // record, while Shown skips other types; it must not be negative.
    CRecordReportCTI* Row(int i) const
    {
        const auto shown = calls->Grid()->GetModel()->GetShownRecords();
        return i < int(shown.size()) ? dynamic_cast<CRecordReportCTI*>(shown[size_t(i)]) : nullptr;
    }
    // A call row of the company, `days` before today, of the operator.
    int PutCall(int company, int user, const QString& phone, const QString& line, int days = 0,
                int customer = 0, const QString& time = QStringLiteral("localtimestamp(0)"))
    {
        // The time goes in as a raw SQL expression, so days = 3 with the default gives
        // localtimestamp(0) - interval '3 days'. The text in call_time is the same for every row;
        // tests tell rows apart in time by created.
        return Scalar(QStringLiteral("INSERT INTO tbCallList (company_id, user_id, operator_name, phone, call_time,"
                                     " line, extension, customer_id, created) VALUES (%1, %2, '남', '%3', '01-01 00:00:00',"
                                     " '%4', '7', %5, %6 - interval '%7 days') RETURNING call_id")
                          .arg(company)
                          .arg(user)
                          .arg(phone, line)
                          .arg(customer)
                          .arg(time)
                          .arg(days))
            .toInt();
    }

    std::unique_ptr<COrderWindowPool> pool;
    std::unique_ptr<CDlgCallList> calls;
};

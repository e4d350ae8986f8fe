/*
 * Carries out one operator action at a time against the database, on a randomly picked client of
 * an office, and records the time of each call. The actions are linked by the office's lists: Take
 * adds an order to `received` and sometimes to `toEdit`, Edit uses up `toEdit`, Dispatch moves an
 * order from `received` to `dispatched`, and Complete removes it from there. Search stands apart
 * and only reads old orders. The client's Ui() mutex is held for the whole action, while the
 * office mutex is taken inside it just for the list steps and is not held during a database call.
 */
#include "CLoadOperator.h"

#include "CLoadClient.h"
#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "document/CPrivateConnection.h"
#include "services/COrderEditRequest.h"
#include "services/COrderNewRequest.h"

#include <QDateTime>

#include <algorithm>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A random index from 0 to n - 1. n must be at least 1, since the distribution does not allow an
// upper bound below its lower one.
int Pick(std::mt19937& rng, size_t n) { return std::uniform_int_distribution<int>(0, int(n) - 1)(rng); }

QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// What the order window sends besides the form, for the operator of the client.
COrderNewRequest::tagContext Context(const CLoadClient& c)
{
    COrderNewRequest::tagContext ctx;
    ctx.nCenterCode = c.Info().center;
    ctx.nGroupCode = c.Info().group;
    ctx.nHeadOffice = c.Info().op.company;
    ctx.nUserID = c.Info().op.user;
    ctx.strUserName = c.Info().op.name;
    ctx.dtReceipt = QDateTime::currentDateTime();
    // Copied from one reading of the clock, so that both times are exactly equal.
    ctx.dtReserve = ctx.dtReceipt;
    return ctx;
}

// Runs a call on the client's main connection and fetches its rows; the
// time goes to the call's name. False after a failure (recorded).
bool Timed(CLoadStats& stats, const std::string& name, CDbStmt& st, const CDbCall& call, int* rows = nullptr,
           int* firstColumnCopy = nullptr, const int* firstColumn = nullptr)
{
    // The time runs from before the call until the last row is fetched and the statement closed,
    // so a large result counts in full.
    const Clock::time_point t0 = Clock::now();
    QStringList diagnostics;
    if (!SQL_SUCCEEDED(st.Run(call, &diagnostics))) {
        stats.Error(name, diagnostics.join('|'));
        return false;
    }
    int n = 0;
    while (st.Fetch()) {
        // The bound variable is overwritten by each fetch, so the first row's value has to be
        // copied here. Without any row the copy keeps what the caller put in it, which is why
        // callers start it at 0.
        if (n == 0 && firstColumnCopy && firstColumn)
            *firstColumnCopy = *firstColumn;
        ++n;
    }
    st.Close();
    stats.Add(name, Ms(t0, Clock::now()), n);
    if (rows)
        *rows = n;
    return true;
}

} // namespace

// Holding Ui() across the database calls makes this client's re-reads in PollLoop wait, as they
// would on a single user-interface thread. Other clients of the office go on in parallel.
void CLoadOperator::Run(Action action, CLoadOffice& office, std::mt19937& rng)
{
    if (office.clients.empty())
        return;
    CLoadClient& client = *office.clients[size_t(Pick(rng, office.clients.size()))];
    // The operator's window works on the client's user-interface thread.
    std::lock_guard<std::mutex> ui(client.Ui());
    switch (action) {
    case Action::Take:
        Take(office, client, rng);
        break;
    case Action::Edit:
        Edit(office, client, rng);
        break;
    case Action::Dispatch:
        Dispatch(office, client);
        break;
    case Action::Complete:
        Complete(office, client);
        break;
    case Action::Search:
        Search(office, client, rng);
        break;
    }
}

// Fills an order form, saves the caller first when new, then saves the order and queues it for
// Dispatch. A failure on the way returns before anything is queued. The office must have at least
// one customer.
void CLoadOperator::Take(CLoadOffice& office, CLoadClient& client, std::mt19937& rng)
{
    const auto& customers = office.city->customers;
    const auto& places = CLoadCity::Places();
    COrderFormState f;
    f.ResetValues(0, false);
    f.m_nCompanyId = office.city->company;
    // One call in five is a new caller, saved as a customer first.
    const bool newCaller = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
    // Picked for a new caller as well, because the starting place and its coordinates are taken
    // from this customer.
    const CLoadCity::Customer& known = customers[size_t(Pick(rng, customers.size()))];
    const CLoadCity::Place& dest = places[size_t(Pick(rng, places.size()))];
    int serial = 0;
    {
        std::lock_guard<std::mutex> lock(office.mutex);
        // Shared by all clients of the office, hence the lock. It goes up with every order taken,
        // so the numbers of new callers have gaps.
        serial = ++office.newCustomers;
    }
    // For center 7 and serial 12 this gives 010-9007-0012. The number repeats after 10000 serials,
    // while the name below keeps the whole serial.
    f.m_strPhone = newCaller ? QStringLiteral("010-9%1-%2")
                                   .arg(office.city->center, 3, 10, QLatin1Char('0'))
                                   .arg(serial % 10000, 4, 10, QLatin1Char('0'))
                             : known.phone;
    f.m_strCustName = newCaller ? QStringLiteral("신규%1-%2").arg(office.city->center).arg(serial) : known.name;
    f.m_strStartName = f.m_strCustName;
    f.m_strStartDong = known.place;
    f.m_strStartMap = QStringLiteral("서울 %1").arg(known.place);
    f.m_nStartX = known.x;
    f.m_nStartY = known.y;
    f.m_strDestName = QStringLiteral("%1 사무실").arg(QString::fromUtf8(dest.name));
    f.m_strDestDong = QString::fromUtf8(dest.name);
    f.m_strDestMap = CLoadCity::PlaceMap(dest);
    f.m_nDestX = dest.x;
    f.m_nDestY = dest.y;
    // From 8000 to 28000 in steps of 1000.
    const int fare = 8000 + 1000 * std::uniform_int_distribution<int>(0, 20)(rng);
    f.m_strFareBasic = f.m_strFareTotal = f.m_strFareCustomer = QString::number(fare);
    f.m_strRemark = QStringLiteral("부하 시험");
    f.m_nState = 2;

    if (newCaller) {
        CDbStmt st(client.Main());
        int id = 0;
        // The customer id arrives as the procedure's return value and not in a row, unlike the
        // order id further down.
        st.BindReturn(&id);
        if (!Timed(m_stats, "ca_SetCustomerInfo10", st,
                   COrderNewRequest::CustomerCall(f, COrderNewRequest::Action::Receive)))
            return;
        if (id <= 0) {
            m_stats.Error("ca_SetCustomerInfo10", QStringLiteral("no customer id"));
            return;
        }
        // The order call is built from the form, so the id has to be in it before that.
        f.m_nCustomerId = id;
    } else {
        f.m_nCustomerId = known.id;
    }

    CDbStmt st(client.Main());
    int result[5] = {0, 0, 0, 0, 0};
    for (int& c : result)
        st.BindInt(&c);
    // Receives the first column of the first row: the new order's id when positive, otherwise the
    // code of a refusal.
    int id = 0;
    if (!Timed(m_stats, "ca_SOrderNew209", st,
               COrderNewRequest::OrderCall(f, Context(client), COrderNewRequest::Action::Receive), nullptr, &id,
               &result[0]))
        return;
    if (id <= 0) {
        m_stats.Error("ca_SOrderNew209", QStringLiteral("refused with %1").arg(id));
        return;
    }
    // The client shows its own new order at once and does not wait for the next poll of the send
    // log.
    client.ReloadOrder(id);
    std::lock_guard<std::mutex> lock(office.mutex);
    // The starting point goes along so that Dispatch can search for riders near it without reading
    // the order again.
    office.received.push_back({id, f.m_nStartX, f.m_nStartY});
    // An editShare of 0.25 sends about one order in four to Edit. Such an order is in both lists,
    // so Dispatch may reach it first.
    if (std::uniform_real_distribution<double>(0, 1)(rng) < m_options.editShare) {
        f.m_nOrderId = id;
        office.toEdit.push_back({id, f});
    }
}

// Sends the form kept by Take once more with a changed remark.
void CLoadOperator::Edit(CLoadOffice& office, CLoadClient& client, std::mt19937& rng)
{
    CLoadOffice::Fresh fresh;
    {
        std::lock_guard<std::mutex> lock(office.mutex);
        if (office.toEdit.empty()) {
            m_stats.Add("(edit: nothing to edit)", 0);
            return;
        }
        // Copied and removed under one lock, so two clients cannot edit the same order.
        fresh = office.toEdit.front();
        office.toEdit.pop_front();
    }
    COrderFormState& f = fresh.form;
    // The order is described as it was when taken, with no rider, even if it has been dispatched
    // since; that is how a refusal can come about.
    f.m_nState = f.m_nStateSeen = 2;
    f.m_nRiderId = f.m_nRiderSeen = 0;
    f.m_strRemark = QStringLiteral("부하 시험: 수정 %1").arg(std::uniform_int_distribution<int>(1, 99)(rng));
    CDbStmt st(client.Main());
    int result = 0;
    st.BindInt(&result);
    // The order's own id means the edit was accepted. Anything else, also the 0 that stays when no
    // row comes, counts as refused.
    int answer = 0;
    if (!Timed(m_stats, "ca_SOrderEdit114", st,
               COrderEditRequest::Call(f, Context(client), COrderEditRequest::Action::Edit,
                                       COrderEditRequest::Proc::Edit114, COrderEditRequest::tagPath{}),
               nullptr, &answer, &result))
        return;
    // A refusal (the order was dispatched meanwhile) reloads it too.
    if (answer != fresh.order)
        m_stats.Add("(edit: refused)", 0);
    client.ReloadOrder(fresh.order);
}

// Looks for the nearest rider for the order that has waited longest and assigns it.
void CLoadOperator::Dispatch(CLoadOffice& office, CLoadClient& client)
{
    CLoadOffice::Waiting order;
    {
        std::lock_guard<std::mutex> lock(office.mutex);
        if (office.received.empty()) {
            m_stats.Add("(dispatch: nothing waiting)", 0);
            return;
        }
        order = office.received.front();
        // The order leaves the list before the calls are made. If one of them fails or is refused
        // it is not put back, so each order gets one attempt.
        office.received.pop_front();
    }
    const int company = client.Info().op.company;
    // The dispatch window: riders on duty within 3 km, nearest first; without one, every rider.
    int rider = 0, first = 0;
    {
        // The block ends this statement before the next one is used on the same connection.
        CDbStmt st(client.Main());
        st.BindInt(&first);
        if (!Timed(m_stats, "ca_SearchRiderDistance5", st,
                   CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", company, QString(), 0, 3, 1,
                           order.x, order.y),
                   nullptr, &rider, &first))
            return;
    }
    // Reached only when the first search ran without finding a rider; a failed search has already
    // returned. The call differs just in passing 4 where the first passes 3.
    if (rider == 0) {
        CDbStmt st(client.Main());
        st.BindInt(&first);
        if (!Timed(m_stats, "ca_SearchRiderDistance5 (every rider)", st,
                   CDbCall("ca_SearchRiderDistance5 (%d,'%s',%d, %d, %d, %d, %d)", company, QString(), 0, 4, 1,
                           order.x, order.y),
                   nullptr, &rider, &first))
            return;
    }
    if (rider == 0) {
        m_stats.Error("ca_SearchRiderDistance5", QStringLiteral("no rider for company %1").arg(company));
        return;
    }
    CDbStmt st(client.Main());
    int c[4] = {0, 0, 0, 0};
    QString refusal;
    st.BindInt(&c[0]).BindInt(&c[1]).BindInt(&c[2]).BindInt(&c[3]).BindText(&refusal, 256);
    int rows = 0;
    if (!Timed(m_stats, "ca_state0_6_209", st,
               CDbCall("ca_state0_6_209 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d,'%s')", order.order, 2, 3, 0, rider,
                       client.Info().op.name, 0, Now(), 0, 0, QString()),
               &rows))
        return;
    // Re-read before the answer is judged, so that the client also sees the current state after a
    // refusal.
    client.ReloadOrder(order.order);
    // An acceptance needs both a row and an empty refusal text.
    if (rows == 0 || !refusal.isEmpty()) {
        m_stats.Add("(dispatch: refused)", 0);
        return;
    }
    std::lock_guard<std::mutex> lock(office.mutex);
    // Only accepted orders get here, together with their rider, whom Complete has to name in its
    // call.
    office.dispatched.push_back({order.order, rider});
}

// Finishes the order dispatched longest ago. Whatever the answer, the order is in no list of the
// office afterwards.
void CLoadOperator::Complete(CLoadOffice& office, CLoadClient& client)
{
    CLoadOffice::Dispatched order;
    {
        std::lock_guard<std::mutex> lock(office.mutex);
        if (office.dispatched.empty()) {
            m_stats.Add("(complete: nothing dispatched)", 0);
            return;
        }
        order = office.dispatched.front();
        office.dispatched.pop_front();
    }
    CDbStmt st(client.Main());
    int result = 0, answer = 0;
    st.BindInt(&result);
    if (!Timed(m_stats, "ca_state0_6_301", st,
               CDbCall("ca_state0_6_301 (%d,%d,%d,%d,%d,'%s',%d,'%s',%d,%d)", order.order, 3, 6, order.rider,
                       order.rider, client.Info().op.name, 0, QString(), 0, 0),
               nullptr, &answer, &result))
        return;
    // Only a negative answer is a refusal here; 0, also when no row came, passes as accepted.
    if (answer < 0)
        m_stats.Add("(complete: refused)", 0);
    client.ReloadOrder(order.order);
}

// Picks a kind of search by weight, builds its keyword and dates, and runs it on the main
// connection or, with a search port set, on a connection made for it alone.
void CLoadOperator::Search(CLoadOffice& office, CLoadClient& client, std::mt19937& rng)
{
    // What operators look for: yesterday's orders, a caller's orders of a
    // month, a customer's orders of three months, a rider's orders of a week.
    struct Kind {
        const char* name;
        int days;
        int keywordKind;
        int weight;
    };
    // The weights add up to 100, matching the draw from 0 to 99 below; a changed weight must be
    // made up for in another row.
    static const Kind kinds[] = {
        {"ca_GetOldOrder6 (yesterday, no keyword)", 1, 0, 40},
        {"ca_GetOldOrder6 (31 days, phone)", 31, 3, 30},
        {"ca_GetOldOrder6 (91 days, customer name)", 91, 1, 20},
        {"ca_GetOldOrder6 (7 days, rider number)", 7, 4, 10},
    };
    int pick = std::uniform_int_distribution<int>(0, 99)(rng);
    const Kind* kind = &kinds[0];
    for (const Kind& k : kinds) {
        // A draw of 75 is not below 40 and becomes 35, is not below 30 and becomes 5, which is
        // below 20: the search by customer name.
        if (pick < k.weight) {
            kind = &k;
            break;
        }
        pick -= k.weight;
    }
    const auto& customers = office.city->customers;
    const CLoadCity::Customer& who = customers[size_t(Pick(rng, customers.size()))];
    // Stays empty for the kind without a keyword. Rider numbers run from 1 to the riders per
    // office, rounded down: 100 riders in 8 offices give 1 to 12. The lower limit of 1 covers a
    // city with fewer riders than offices.
    QString text;
    if (kind->keywordKind == 3)
        text = who.phone;
    else if (kind->keywordKind == 1)
        text = who.name;
    else if (kind->keywordKind == 4)
        text = QString::number(1 + Pick(rng, std::max(1, m_options.riders / m_options.offices)));
    const QDate today = QDate::currentDate();
    const QDate end = today.addDays(-1);
    // Both ends count as days: with today the 15th, a search of 7 days runs from the 8th to the
    // 14th.
    const QDate start = end.addDays(1 - kind->days);
    bool isNumber = false;
    // A rider number such as 7 is sent both as text and as a number; text that does not convert to
    // an int sends -1 in the number's place.
    const int number = text.toInt(&isNumber);
    const CDbCall call("ca_GetOldOrder6 ( '%s','%s',%d,%d,'%s',%d,'%s','%s',%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,"
                       "%d,%d,%d,%d,%d,%d,%d,%d, %d, %d)",
                       start.toString(QStringLiteral("yyyy-MM-dd 00:00")),
                       end.toString(QStringLiteral("yyyy-MM-dd 23:59")), client.Info().op.company, kind->keywordKind,
                       text, isNumber ? number : -1, QString(), QString(), 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                       1, 1, 1, 1, 1, 1, 3, 0, 1);
    if (m_options.searchPort > 0) {
        // The backup database: a connection of its own for one search.
        const Clock::time_point t0 = Clock::now();
        // A copy of the client's configuration, so the operator's session token goes along and
        // only the port differs.
        CDbConfig backup = client.Db();
        backup.port = m_options.searchPort;
        CPrivateConnection conn;
        if (!conn.Open(backup)) {
            m_stats.Error("backup connection", QStringLiteral("DB접속 실패"));
            return;
        }
        // Connecting is recorded apart from the search, whose own time starts in Timed.
        m_stats.Add("backup connection", Ms(t0, Clock::now()));
        // Declared after the connection and therefore destroyed before it, so the statement does
        // not outlive the connection it runs on.
        CDbStmt st(conn.Dbc());
        Timed(m_stats, kind->name, st, call);
        return;
    }
    CDbStmt st(client.Main());
    Timed(m_stats, kind->name, st, call);
}

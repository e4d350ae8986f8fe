// The rights of an office's operators, enforced by the server: every
// procedure the client's role may execute that changes data is in one of the
// lists below. A procedure that takes a right, called by an operator holding
// none, is refused and changes nothing; the same call by the operator holding
// only that right goes through. The others are every operator's work (the
// reason beside each) or change nothing of the office. A procedure granted to
// the client and in no list fails the test.
#include "core/CDbConfig.h"
#include "document/CPrivateConnection.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QStringList>
#include <chrono>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <sqlext.h>
#include <thread>

namespace {

// What one statement came to. Success without a row, with a NULL and with an empty text leave the
// same empty value, so a check of value alone cannot tell them apart. On failure value stays
// empty, and state and message carry the first diagnostic record; on success those two stay empty,
// which is why a test may compare state without looking at ok first.
struct Answer {
    bool ok = false;
    QString state;
    QString message;
    QString value;
};

// Runs the text on the caller's connection through a statement handle of its own and reads back
// the first column of the first row. Allocating and freeing the handle here means no cursor is
// left behind for the next call on the same connection. Session state such as work tables belongs
// to the connection, not the statement, and so carries over from one call to the next.
Answer RunOn(SQLHDBC dbc, const QString& sql)
{
    Answer a;
    SQLHSTMT st = SQL_NULL_HSTMT;
    // Without a handle there is nothing to execute or free, so the early return skips the cleanup
    // at the end. The state stays empty, hence a test that waits for 42501 fails here instead of
    // taking the trouble for a refusal.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st))) {
        a.message = QStringLiteral("no statement");
        return a;
    }
    // The pointer goes into the buffer of the QString, which outlives the call; the buffer ends in
    // a zero unit, as SQL_NTS requires.
    const SQLRETURN rc = SQLExecDirectW(st, (SQLWCHAR*)sql.utf16(), SQL_NTS);
    // ODBC answers SQL_NO_DATA when an update or delete touched no row. That is a statement that
    // went through, not an error, so it counts as ok.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
        a.ok = true;
        // A call that returns no row keeps ok true and value empty. Later rows are not read, so a
        // query whose answer is a list has to fold it into one value, as the string_agg calls
        // below do.
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            SQLWCHAR buf[2048] = {0};
            SQLLEN ind = 0;
            // SQLGetData takes the buffer size in bytes, hence sizeof. A text too long for the
            // 2048 units comes back cut with SQL_SUCCESS_WITH_INFO, which still passes
            // SQL_SUCCEEDED. The indicator has to be checked because a NULL leaves nothing to read
            // in the buffer.
            if (SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_WCHAR, buf, sizeof(buf), &ind)) && ind != SQL_NULL_DATA)
                a.value = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf));
        }
    } else {
        // An SQLSTATE is five characters, so six units hold it with its terminator. SQLGetDiagRecW
        // counts the message buffer in characters, unlike SQLGetData above. The record hangs on
        // the statement handle and must be read before the handle is freed.
        SQLWCHAR state[6] = {0}, msg[2048] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT len = 0;
        SQLGetDiagRecW(SQL_HANDLE_STMT, st, 1, state, &native, msg, 2048, &len);
        a.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state));
        a.message = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg));
    }
    // Both branches come through here; freeing the handle also closes the cursor that a fetched
    // row leaves open.
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return a;
}

// Text for failure output: the value after a success, the SQLSTATE and message after an error. A
// case that expected a refusal and got an answer thus shows the answer itself.
QString Describe(const Answer& a)
{
    return a.ok ? QStringLiteral("ok: ") + a.value : a.state + QLatin1Char(' ') + a.message;
}

// Head office 1000 with its branch 1001 and call centre 1002. Operator 110
// holds every right; 111, the clerk (level 1), is given one right at a time;
// 112 of the branch holds 회사정산.
// A rider, customers, a business client and the rows the deleting
// procedures find.
const char kOffice[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name, tel, number_list) VALUES
  (1000, 1000, 1000, 1, '가온', '02-1000-0000', '0210001111'), (1001, 1000, 1000, 1, '가온 지사', '', ''),
  (1002, 1000, 1002, 1, '가온 센터', '', '');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level) VALUES
  (110, 1000, 'boss', crypt('pass1100', gen_salt('bf', 4)), '관리', 0),
  (111, 1000, 'clerk', crypt('pass1111', gen_salt('bf', 4)), '사원', 1),
  (112, 1001, 'branch', crypt('pass1112', gen_salt('bf', 4)), '지사', 0);
UPDATE operators SET right_settlement = true WHERE user_id = 112;
UPDATE operators SET right_rider_admin = true, right_customer_admin = true, right_settlement = true,
    right_order_history = true, right_send_sms = true, right_show_count = true, right_show_amount = true,
    right_rider_info = true, right_excel = true, right_rider_charge = true, right_rider_count = true,
    right_edit_past_order = true, right_fare_table = true WHERE user_id = 110;
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile) VALUES (11, 1000, 1, '가온기사', '010-1100-0000');
INSERT INTO biz_clients (biz_id, company_id, name) VALUES (1, 1000, '가온상사');
INSERT INTO customers (customer_id, company_id, name, tel) VALUES
  (1, 1000, '가온고객', '010-1111-2222'), (3, 1000, '둘째고객', '02-333-3333'), (4, 1000, '셋째고객', '');
INSERT INTO tbCallMoney (company_id, amount, memo) VALUES (1000, 100000, '충전'), (1001, 50000, '충전');
INSERT INTO tbCallMoneyRebate (company_id, amount, state) VALUES (1001, 1000, 1);
INSERT INTO tbSmsPrice (company_id, price) VALUES (0, 20);
INSERT INTO tbSmsSaveMsg (company_id, message) VALUES (1000, '저장문구');
INSERT INTO tbSmsDeny (company_code, phone) VALUES (1000, '01099998888');
INSERT INTO new_price_companies (company_id) VALUES (1001);
INSERT INTO tbBaechaHappyCall (company_id, message) VALUES (1000, '해피콜');
)SQL";

// Each table's rows as one hash, except the session's own bookkeeping.
const char kStateFunction[] = R"SQL(
CREATE FUNCTION test_table_state() RETURNS TABLE (rel text, hash text) LANGUAGE plpgsql AS $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT c.oid::regclass::text AS name FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname IN ('public', 'dbo') AND c.relkind = 'r'
                AND c.relname NOT IN ('session_backends', 'client_sessions', 'login_failures')
              ORDER BY 1 LOOP
        rel := t.name;
        EXECUTE format('SELECT md5(COALESCE(string_agg(x::text, ''|'' ORDER BY x::text), '''')) FROM %s x', t.name)
           INTO hash;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE EXECUTE ON FUNCTION test_table_state() FROM PUBLIC;
)SQL";

// A procedure that takes a right: the call, made by the clerk; its answer
// when refused (nullptr: refused as an error 42501); whether the call with
// the right changes a table.
struct Gated {
    // Lower case, as the catalogue query of EveryChangingProcedureIsListed returns names. A
    // procedure with several forms may have an entry for each, as ca_setcomprice has for its calls
    // with 10 and 13 arguments.
    const char* proc;
    // The name is pasted into an UPDATE of the clerk's row and also compared with
    // right_rider_admin and right_customer_admin to choose the extra level check, so it must be
    // the exact column name.
    const char* right;  // column of operators
    // The first column of the first row is what gets compared with the refusal, so a procedure
    // that returns a record is called with the telling column selected, for instance message from
    // ca_PriceSet.
    const char* call;
    // Compared as text with the call's first value. It works in both directions: without the right
    // the answer must equal it, with the right the answer must differ. For example ca_CustomerDel
    // has to give -2 to the clerk and something other than -2 once right_customer_admin counts.
    const char* refusal;
    // True demands that the granted call succeeds and leaves some table different. False demands
    // no more than that the call is not refused; an error with another SQLSTATE is accepted then.
    bool changes;
    // Its answer is ignored, because the preparation may itself be refused: ca_CreateCuTempTable
    // takes the same right as the ca_ChangeCuCName call it prepares. It runs inside the snapshots
    // of the refused call, so it must leave the tables that State() hashes as they were.
    const char* prepare = nullptr;  // run first on the same connection, each time
};

// The fare cases store amounts no earlier case stored on the same section:
// the same amount within the same second would leave the row as it was.
const Gated kGated[] = {
    // 회사정산: the report workspace (company record and its fare settings, centre
    // settings, call-money balances) and the charge-money tab; SMS credit is
    // bought with call money, by the head office only.
    {"ca_companysave12", "right_settlement",
     "SELECT ca_CompanySave12(1001,'가온 지사2','','','','','','','','','',0,0,0,0,0,0,0,0,'','','',0,0,'','','','','','','',0,0,0,'','',0,0,0,0,0,0,0,0,0,0,'','',0,'',0,0,0,0,'',0,0,0,0)",
     nullptr, true},
    {"ca_setcomprice", "right_settlement",
     "SELECT ca_SetComPrice(1001, 1, 2, 3, 4, 5, 6, '2026-01-01', '2026-01-01', '2026-01-01')",
     nullptr, true},
    {"ca_setcomprice", "right_settlement",
     "SELECT ca_SetComPrice(1001, 11, 12, 13, 14, 15, 16, '2026-01-01', '2026-01-01', '2026-01-01', 7, '2026-01-01', 111)",
     nullptr, true},
    {"ca_setcenterinfo1", "right_settlement",
     "SELECT ca_SetCenterInfo1(1000, '1234', 1, 2, 3, 4, '메모', 5)",
     "-2", true},
    {"ca_smscharge1", "right_settlement",
     "SELECT ca_Smscharge1(1001, 10000, 1000)",
     nullptr, true},
    {"ca_changecallmoney", "right_settlement",
     "SELECT ca_ChangeCallMoney(1000, 1002, 10000, '이전')",
     nullptr, true},
    {"ca_callmoneyreq", "right_settlement",
     "SELECT ca_CallMoneyReq(1000, 10000, '가온', '010-1')",
     nullptr, true},
    {"ca_setcallmoneyv", "right_settlement",
     "SELECT ca_SetCallMoneyV(1001, 111, 10000, 1000, '충전')",
     nullptr, true},
    {"ca_setrebatestate", "right_settlement",
     "SELECT ca_SetRebateState(1001, 2, 1000)",
     nullptr, true},
    {"ca_sendmoneyin1", "right_settlement",
     "SELECT code FROM ca_SendMoneyIn1(1, 1000, 10000)",
     nullptr, true},
    {"ca_sendmoneyup", "right_settlement",
     "SELECT message FROM ca_SendMoneyUp(1, '0000')",
     nullptr, true},
    // 문자발송: SMS and notices to riders, the SMS tab's phrases, refusal list,
    // reservations and happy-call texts.
    {"ca_smsridermsgnew", "right_send_sms",
     "SELECT ca_SmsRiderMsgNew('안녕하세요', '0210001111', '01011000000', 1000, '사원', 11)",
     nullptr, true},
    {"ca_sendpdamsg", "right_send_sms",
     "SELECT ca_SendPdaMsg(0, 0, 1, 0, 1000, '공지', '사원', 1)",
     nullptr, true},
    {"ca_sendpdamsga_1", "right_send_sms",
     "SELECT delivered FROM ca_SendPdaMsgA_1(1000, 1000, '안녕하세요', '사원', 11)",
     nullptr, false},  // queued only while the rider's terminal is connected
    {"ca_smsmsgnew", "right_send_sms",
     "SELECT ca_SmsMsgNew(1, 1, '안녕하세요', '0210001111', 0, '', 1000, '01012345678', 0, '', 111)",
     nullptr, true},
    {"ca_createtemptable", "right_send_sms",
     "SELECT ca_CreateTempTable('smstemp_1000_111')",
     nullptr, false},
    {"ca_adddenyexcel", "right_send_sms",
     "SELECT ca_AddDenyExcel(1000, 'deny_1000')",
     nullptr, true, "SELECT ca_CreateTmpTable('deny_1000'); INSERT INTO deny_1000 VALUES ('01077776666')"},
    {"bp_savemsg", "right_send_sms",
     "SELECT bp_SaveMsg(1000, '문구')",
     nullptr, true},
    {"bp_deletesavemsg", "right_send_sms",
     "SELECT bp_DeleteSaveMsg(1)",
     nullptr, true},
    {"ca_delsmsdeny", "right_send_sms",
     "SELECT ca_DelSmsDeny(1)",
     nullptr, true},
    {"ca_delsmsreserver1", "right_send_sms",
     "SELECT ca_DelSmsReserver1(1)",
     nullptr, false},
    {"ca_setbaechahappycall", "right_send_sms",
     "SELECT ca_SetBaechaHappyCall(1000, '해피콜 새 문구')",
     nullptr, true},
    {"ca_changebaechahappycall", "right_send_sms",
     "SELECT ca_ChangeBaechaHappyCall(1000, 1, '해피콜2')",
     nullptr, true},
    {"ca_selectedbaechahappycall", "right_send_sms",
     "SELECT ca_SelectedBaechaHappyCall(1000, 1, 1)",
     nullptr, true},
    {"ca_delbaechahappycall", "right_send_sms",
     "SELECT ca_DelBaechaHappyCall(1000, 1)",
     nullptr, true},
    // 고객관리: the customer tab's work (mileage credited by hand among it).
    {"ca_setmileage", "right_customer_admin",
     "SELECT ca_SetMileage(1, 50000, 1000, 111, '적립', 0)",
     nullptr, true},
    {"ca_setcuhappycall", "right_customer_admin",
     "SELECT ca_SetCuHappyCall(1, 1, 1)",
     nullptr, true},
    {"ca_customerdup", "right_customer_admin",
     "SELECT ca_customerDup(1, '3')",
     "-2", true},
    {"ca_customerdel", "right_customer_admin",
     "SELECT ca_CustomerDel(4)",
     "-2", true},
    {"ca_groupdel", "right_customer_admin",
     "SELECT ca_GroupDel(1)",
     nullptr, true},
    {"ca_sendsmscuauth", "right_customer_admin",
     "SELECT ca_SendSmsCuAuth(1, 'clerk')",
     "-4", false},
    {"ca_createcutemptable", "right_customer_admin",
     "SELECT ca_CreateCuTempTable('tmp_cu_1000_111')",
     "-2", false},
    {"ca_changecucname", "right_customer_admin",
     "SELECT ca_ChangeCuCName('새이름', 'tmp_cu_1000_111')",
     "-2", true, "SELECT ca_CreateCuTempTable('tmp_cu_1000_111'); INSERT INTO tmp_cu_1000_111 VALUES (1)"},
    // 기사관리: the rider tab's records.
    {"ca_setriderinvoiceinfo", "right_rider_admin",
     "SELECT ca_SetRiderInvoiceInfo(11, '123', '상호', '대표', '업태', '종목', 'a@b.kr', '주소')",
     nullptr, true},
    {"ca_getaccount", "right_rider_admin",
     "SELECT account_no FROM ca_GetAccount(1, 11)",
     nullptr, false},
    {"ca_accountdel", "right_rider_admin",
     "SELECT ca_AccountDel(11)",
     nullptr, false},
    {"ca_setriderinfo6", "right_rider_admin",
     "SELECT ca_SetRiderInfo6(11, 1, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '가온기사2', '', '', '', '010-1100-0000', '', 0, '', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', 0, 0, 0, 0, 0, '', '', 0, 0, '사원', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
     "-1", true},
    {"ca_setriderinfo_truck", "right_rider_admin",
     "SELECT ca_SetRiderInfo_truck(11, 1000, '가온기사3', '', '010-1100-0000', '', 0, 0, 0, '', '', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '2020-01-01', '', '', '', 0, '', '', '', '', '', 0, '', '', '', '', 0, 0)",
     nullptr, true},
    {"ca_applyallrider3", "right_rider_admin",
     "SELECT ca_ApplyAllRider3(3, 11, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'clerk', 0)",
     "-1", true},
    {"ca_riderdel", "right_rider_admin",
     "SELECT ca_RiderDel(11, 'clerk')",
     "-1", true},
    // 기사충전.
    {"ca_riderincoin", "right_rider_charge",
     "SELECT ca_RiderInCoin(11, 0, 10000, 1000, '사원', '')",
     "-1", true},
    // 요금표: fares, fare types and surcharges.
    {"ca_setcosttype", "right_fare_table",
     "SELECT ca_SetCostType(1000, 1, 2, 3, 4)",
     nullptr, true},
    {"ca_setcostbytime", "right_fare_table",
     "SELECT ca_SetCostByTime(1000, 22, 23, 1000, 0, 1, 0)",
     "-2", true},
    {"ca_delcostbytime", "right_fare_table",
     "SELECT ca_DelCostByTime(1)",
     "-2", true},
    {"ca_setcostbyday", "right_fare_table",
     "SELECT ca_SetCostByDay(1000, 1, 1000, 0, 0)",
     "-2", true},
    {"ca_delcostbyday", "right_fare_table",
     "SELECT ca_DelCostByDay(1)",
     "-2", true},
    {"ca_setcostbyway", "right_fare_table",
     "SELECT ca_SetCostByWay(1000, 1, 0, 1, 0, 1, 0, 0)",
     "-2", true},
    {"ca_delcostbyway", "right_fare_table",
     "SELECT ca_DelCostByWay(1000)",
     "-2", true},
    {"ca_distancecostadd", "right_fare_table",
     "SELECT ca_DistanceCostAdd(1000, 5000, 5, 1000, 1, 0, '사원', 0, '', '')",
     "0", true},
    {"ca_distancecostdel", "right_fare_table",
     "SELECT ca_DistanceCostDel(1000, 1, '사원')",
     "0", true},
    {"ca_costtableadd4", "right_fare_table",
     "SELECT ca_CostTableAdd4(1000, 0, 1, '역삼동', 0, 2, '서초동', 5000, 0, 0, 0, 0, 0)",
     "-2", true},
    {"ca_costtableforcustomeradd4", "right_fare_table",
     "SELECT ca_CostTableForCustomerAdd4(1, 1000, 0, 1, '역삼동', 0, 2, '서초동', 5000, 0, 0, 0, 0, 0)",
     "-2", false},
    {"ca_costtableedit3", "right_fare_table",
     "SELECT ca_CostTableEdit3(0, 1, '역삼동', '서초동', 6000, 0, 0, 0, 0, 0)",
     "-2", true},
    {"ca_priceup", "right_fare_table",
     "SELECT ca_PriceUp(1000, 0, 1, 2, 7000, 0, 0, 0, 0, 0)",
     "-2", false},
    {"ca_costtabledel", "right_fare_table",
     "SELECT ca_CostTableDel(1, 0)",
     "-2", true},
    {"ca_setcosttableinfo", "right_fare_table",
     "SELECT ca_SetCostTableInfo(1000, 0, 0, 0, 0, 0, 5200, 0, '역삼동', '서초동')",
     "0", true},
    {"ca_setcostcustomerinfo", "right_fare_table",
     "SELECT ca_SetCostCustomerInfo(1000, 0, 1, 0, 2, 0, 5300, 0, '역삼동', '서초동', 1)",
     "0", true},
    {"ca_pricecodeset", "right_fare_table",
     "SELECT ca_PriceCodeSet(1001, '새타입', '')",
     "0", true},
    {"ca_priceset", "right_fare_table",
     "SELECT message FROM ca_PriceSet(1001, 1, 1, 2, 5000, 0, 0, 0, 0, 0)",
     "요금표를 수정할 권한이 없습니다.", true},
    {"ca_pricebizset", "right_fare_table",
     "SELECT message FROM ca_PriceBizSet(1001, 1, 1, 2, 5000, 0, 0, 0, 0, 0)",
     "요금표를 수정할 권한이 없습니다.", false},
    {"ca_setpricebasic", "right_fare_table",
     "SELECT message FROM ca_SetPriceBasic(1001, 1, 0, 1, 2, 5400)",
     "요금표를 수정할 권한이 없습니다.", true},
    {"ca_setpricebiz", "right_fare_table",
     "SELECT message FROM ca_SetPriceBiz(1001, 1, 0, 1, 2, 5500)",
     "요금표를 수정할 권한이 없습니다.", true},
    {"ca_costtableaddex", "right_fare_table",
     "SELECT message FROM ca_CostTableAddEx(1001, '서울', '강남구', '역삼동', '서울', '서초구', '서초동', 1, 2, 5000, 0, 0, 0, 0, 0, 0)",
     "요금표를 수정할 권한이 없습니다.", false},
    {"ca_setcosttableinfoex", "right_fare_table",
     "SELECT ca_SetCostTableInfoEx(1001, 0, 5100, 0, '서울', '강남구', '역삼동', '서울', '서초구', '서초동', 1, 2, 1)",
     "0", true},
    {"ca_costtableeditex", "right_fare_table",
     "SELECT ca_CostTableEditEx(0, 1, '역삼동', '서초동', 6000, 0, 0, 0, 0, 0)",
     "-2", false},
    {"ca_costtabledelex", "right_fare_table",
     "SELECT ca_CostTableDelEx(1, 0)",
     "-2", false},
    {"ca_gijunset", "right_fare_table",
     "SELECT message FROM ca_GijunSet(1001, 1, 1, 2)",
     "요금표를 수정할 권한이 없습니다.", false},
    {"ca_savecost", "right_fare_table",
     "SELECT ca_SaveCost(1000, '', '')",
     "-2", false},
};

// Every operator's work, or checked by another rule (the reason says which).
const std::map<QString, const char*> kOpen = {
    // Orders: taking, editing, dispatching and changing their state is what every operator does.
    {"ca_sordernew208", "taking an order"},
    {"ca_sordernew209", "taking an order"},
    {"ca_sorderedit114", "editing an order"},
    {"ca_sorderedit114_penalty", "editing an order"},
    {"ca_sorderedit115", "editing an order (earlier days' orders take 지난오더수정 inside)"},
    {"ca_sorderbaecha207", "dispatching from the order window"},
    {"ca_sorderbaecha207_1", "dispatching from the order window"},
    {"ca_sorderbaecha208", "dispatching from the order window"},
    {"ca_sorderbaecha208_1", "dispatching from the order window"},
    {"ca_state0_6_207", "an order's state from the rider map"},
    {"ca_state0_6_209", "dispatch execution"},
    {"ca_state0_6_301", "an order's state from the board"},
    {"ca_state0_6_301_penalty", "an order's state from the board"},
    {"ca_stateto7_100", "cancelling an order"},
    {"dbo.ea_stateto1", "an order back to intake"},
    {"ca_orderdup_101", "copying an order"},
    {"ca_orderpush", "handing an order over"},
    {"ca_orderpushcancel", "taking a hand-over back"},
    {"ca_state_gongu_101", "sharing an order"},
    {"lg_setcoaliorder", "sharing an order with another program"},
    {"ca_setlogishare", "sharing an order with another program"},
    {"ca_baecha_sms109", "dispatch SMS, part of the dispatch (charged to the call money)"},
    {"ca_setorderremark", "an order's remark"},
    {"ca_orderremarkadd", "remark phrases of the order window"},
    {"ca_delremark", "remark phrases of the order window"},
    {"ca_sendinvoice", "an order's invoice option"},
    {"ca_setextriderinfo", "an outside rider on an order"},
    {"ca_setconsignment", "an order's consignment details"},
    {"ca_addbookmarkcom", "hand-over request companies of the order board"},
    {"ca_delbookmarkcom", "hand-over request companies of the order board"},
    {"ca_checklimitcost", "the spending-limit check of a new order"},
    {"ca_ordermsgadd", "saved message texts of the order board's rider notice"},
    {"ca_delmsg", "saved message texts of the order board's rider notice"},
    // The customer as the order window keeps it.
    {"ca_setcustomerinfo10", "the customer panel of the order form saves its customer"},
    {"ca_setcustomerinfo11", "the customer record dialog, opened from the order window too"},
    {"ca_setcustomerpos", "a new order's customer position"},
    {"ca_customeraddcutel", "a customer's numbers from the order form"},
    {"ca_customerdelcutel", "a customer's numbers from the order form"},
    {"ca_customernewcutel", "a customer's numbers from the incoming-call dialog"},
    {"ca_customermemoadd", "the customer memo panel of the order form"},
    {"ca_eachcustomermemodel", "the customer memo panel of the order form"},
    {"ca_eachcustomermemoupdate", "the customer memo panel of the order form"},
    {"ca_setcuinportance", "important places of the order form"},
    {"ca_editcuinportance", "important places of the order form"},
    {"ca_deletecuinportance", "important places of the order form"},
    {"ca_inportancecustomerreg", "important places of the order form"},
    {"ca_mileagecustomertobiz", "the order form's customer joins a business client"},
    {"ca_bizadd1", "the business-client editor, opened from the order window's search too"},
    {"ca_bizcustomerexclude", "the business-client editor"},
    {"ca_setcustomermanager", "the business-client editor"},
    {"ca_changecustomergroup", "the business-client editor's member search"},
    {"ca_setbiztaxinfo", "the business-client editor's tax-invoice data"},
    {"ca_bizdeptsave", "business departments, opened from the order window"},
    {"ca_bizdeptdel", "business departments, opened from the order window"},
    {"ca_setsalesman", "a customer's salesman (salesman tab, shown to every operator)"},
    // Calls, contacts, the board's own settings.
    {"ca_calllistsave3", "incoming calls"},
    {"ca_calllistsave3_3", "incoming calls"},
    {"ca_calllistuserupdate", "incoming calls"},
    {"ca_saveaddr", "the contacts pane"},
    {"ca_deladdr", "the contacts pane"},
    {"ca_setriderstate", "the rider status board of dispatch"},
    {"ca_stoprideradd", "blocking a rider from the order board"},
    {"ca_stopriderdel", "lifting a block"},
    {"ca_addbadoutsiderider", "bad outside riders from the order board"},
    {"ca_delbadoutsiderider", "bad outside riders from the order board"},
    {"ca_setkindriderrecommend", "kind and unkind riders from the order board"},
    {"ca_ridergroupadd", "rider groups (main window command, no right named)"},
    {"ca_ridergroupedit", "rider groups (main window command, no right named)"},
    {"ca_ridergroupdel", "rider groups (main window command, no right named)"},
    {"ca_baechagroupadd", "dispatch groups (main window command)"},
    {"ca_baechagroupedit", "dispatch groups (main window command)"},
    {"ca_baechagroupdel", "dispatch groups (main window command)"},
    {"ca_bachasmstextsave", "dispatch SMS templates of the dispatch dialog"},
    {"ca_savecancel", "cancellation reasons (main window command)"},
    {"ca_gongjitorider_save", "saved phrases of the rider-notice window"},
    {"ca_gongjitorider_del", "saved phrases of the rider-notice window"},
    {"ca_insertmsgrider", "recipients of a notice its sender made (ca_SendPdaMsg takes 문자발송)"},
    {"ca_setpdariderlog", "recipients of a notice its sender made (ca_SendPdaMsg takes 문자발송)"},
    // The notice board and the salesman tab are shown to every operator.
    {"ca_noticeaddmsg", "the notice board (the company's writer rights inside)"},
    {"ca_noticeeditmsg", "the notice board (the company's writer rights inside)"},
    {"ca_noticedelmsg", "the notice board (the company's writer rights inside)"},
    {"ca_setannounce", "announcements of the notice board"},
    {"ca_editannounce", "announcements of the notice board"},
    {"ca_setsurvey", "the survey editor of the notice board"},
    {"ca_setsurveyshow", "the survey editor of the notice board"},
    {"ca_setsurveyresult", "an operator's own survey answer"},
    {"ca_addsalesman", "the salesman tab"},
    {"ca_editsalesman", "the salesman tab"},
    {"ca_delsalesman", "the salesman tab"},
    {"ca_demandadd", "requests to the software operator"},
    {"ca_demanddel", "requests to the software operator"},
    {"ca_demandreply", "requests to the software operator"},
    // The operator's own settings.
    {"ca_changepwd", "the operator's own password"},
    {"ca_setusercoid", "the companies the operator itself sees"},
    {"ca_delusercoid", "the companies the operator itself sees"},
    {"ca_saveusercoid", "the companies the operator itself sees"},
    // Checked by their own rule (OfficeOperatorRules below, session_test.cpp, office_isolation_test.cpp).
    {"ca_usersave", "operators: an administrator within reach, holding every right of the operator changed"},
    {"ca_initpwd", "operators: an administrator within reach, holding every right of the operator changed"},
};

// Granted procedures declared volatile that change nothing of the office.
const std::map<QString, const char*> kNoChange = {
    {"ca_loginauth6", "the login"},
    {"ca_authreq", "the login's PC approval"},
    {"ca_authinput", "the login's PC approval"},
    {"ca_sessionresume", "binds the connection"},
    {"ca_sessionend", "the logout"},
    {"ca_sgetallorder11", "a read (keeps the list's company in the session)"},
    {"ca_sgetautoallorder2", "a read (keeps the list's company in the session)"},
    {"ca_sgetsimpleallorder", "a read"},
    {"ca_getsorderbyid3", "a read"},
    {"dbo.ca_getsendlog", "a read (appends the rows put aside for this office)"},
    {"ca_createtmptable", "a work table of this connection"},
    {"ca_droptmptable", "a work table of this connection"},
    {"ca_writecufindlog", "logs a lookup the operator made"},
    {"ca_findcoinlist2", "a read of a rider's deposit ledger (takes 기사충전)"},
};

// Fixture of the tests on the rights themselves. Its tests share one seeded database, and operator
// 111's row is the state they work on: they tick and clear its columns while its connection stays
// open. A test has to set the rights it counts on and not rely on what an earlier one left.
class OperatorRights : public DbTest {
public:
    // GoogleTest calls this static method once, before the first test of the suite. It hides the
    // base version, so the base has to be called by hand, and first, because the seeding relies on
    // what it sets up.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // Without s_app the seeding is skipped, so the setup does not run SQL against a database
        // that is not there.
        if (s_app) {
            Sql(QString::fromUtf8(kOffice));
            // PostgreSQL lets PUBLIC execute a new function and treats it as volatile unless told
            // otherwise. Without the REVOKE at the end of this script the helper would be among
            // the client's procedures and EveryChangingProcedureIsListed would report it as being
            // in no list.
            Sql(QString::fromUtf8(kStateFunction));
        }
    }

protected:
    // Opens a connection bound to a session issued for the given operator, so no password is
    // involved. EXPECT is used because ASSERT needs a function returning void; after a failure the
    // caller still receives a connection object and its own checks fail in turn. The caller owns
    // the connection, and the session's work tables last as long as it does.
    std::unique_ptr<CPrivateConnection> Clerk(int user = 111)
    {
        QString err;
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), 1000, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        // The token decides which operator the server sees. The office in the configuration is
        // 1000 even for operator 112 of branch 1001, so what differs between the two operators
        // comes from the session and not from the configuration.
        cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), user, &err);
        EXPECT_FALSE(cfg.sessionToken.isEmpty()) << qPrintable(err);
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg));
        return c;
    }
    // Takes a snapshot of the database as table name to hash. It is read through Scalar and not
    // through the connection under test, so it shows what that connection has committed and does
    // not depend on the clerk's rights. An empty table has an entry too, the hash of an empty
    // text, so its first row shows up as a change.
    static QMap<QString, QString> State()
    {
        // Scalar hands back a single value, so the rows are joined into one text such as
        // companies=h1;operators=h2. The hashes are hexadecimal and cannot contain either
        // separator.
        const QString all = Scalar("SELECT string_agg(rel || '=' || hash, ';' ORDER BY rel) FROM test_table_state()");
        QMap<QString, QString> m;
        for (const QString& e : all.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        // QMap keeps its keys sorted, so the names Changed() returns come in a steady order
        // whatever order the tables were read in.
        return m;
    }
    // Names the tables whose hash differs between two snapshots. A table created in between has no
    // earlier hash, so the lookup gives an empty string and the table counts as changed.
    static QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
    {
        QStringList out;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) != it.value())
                out << it.key();
        return out;
    }
    // Brings operator 111 back to a clerk without rights, whatever the case before had ticked. A
    // right column added to operators belongs in this statement too; otherwise the tick would
    // survive into later cases, which are meant to hold one right. The retired flag is not
    // touched, so a test that sets it has to clear it itself.
    static void NoRights()
    {
        Sql("UPDATE operators SET level = 1, right_rider_admin = false, right_customer_admin = false,"
            " right_settlement = false, right_order_history = false, right_send_sms = false,"
            " right_show_count = false, right_show_amount = false, right_rider_info = false, right_excel = false,"
            " right_rider_charge = false, right_rider_count = false, right_edit_past_order = false,"
            " right_fare_table = false, all_companies = false WHERE user_id = 111");
    }
};

// Every changing procedure granted to the client is listed once.
TEST_F(OperatorRights, EveryChangingProcedureIsListed)
{
    // The role the client connects as. Its name goes into has_function_privilege, so grants that
    // reach it through PUBLIC or another role are counted as well.
    const QString role = TestDatabase::ClientConfig(DbName()).user;
    // DISTINCT folds the overloads of a name into one. Only volatile functions are asked for,
    // since PostgreSQL does not let stable or immutable ones run data-changing commands. A read
    // that is declared volatile, or declares nothing, still turns up and needs its line in
    // kNoChange. The dbo prefix keeps equal names of the two schemas apart.
    const QString granted = Scalar(QStringLiteral(
        "SELECT string_agg(DISTINCT CASE WHEN p.pronamespace = 'dbo'::regnamespace THEN 'dbo.' ELSE '' END"
        " || lower(p.proname), ';') FROM pg_proc p"
        " WHERE p.pronamespace IN ('public'::regnamespace, 'dbo'::regnamespace) AND p.provolatile = 'v'"
        "   AND has_function_privilege('%1', p.oid, 'EXECUTE')").arg(role));
    // A set, because ca_setcomprice stands in kGated twice. Counting the entries themselves would
    // make that one procedure look as if it were in two lists.
    std::set<QString> gated;
    for (const Gated& g : kGated)
        gated.insert(QString::fromLatin1(g.proc));
    // Collected for the opposite check below: the loop proves that what is granted is listed, and
    // this set proves that what is listed is granted.
    std::set<QString> seen;
    for (const QString& name : granted.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        seen.insert(name);
        // Each container gives 0 or 1 for a name. ca_usersave gives 0 + 1 + 0 = 1 and passes; a
        // procedure newly granted gives 0; one put into both kGated and kOpen gives 2. Both of the
        // latter fail, with the message telling which it is.
        const int lists = int(gated.count(name)) + int(kOpen.count(name)) + int(kNoChange.count(name));
        EXPECT_EQ(lists, 1) << qPrintable(name) << (lists ? " is in more than one list" : " is in no list");
    }
    // No entry names a procedure the client cannot call (a stale one).
    for (const QString& n : gated)
        EXPECT_TRUE(seen.count(n)) << qPrintable(n);
    for (const auto& [n, why] : kOpen)
        EXPECT_TRUE(seen.count(n)) << qPrintable(n);
    for (const auto& [n, why] : kNoChange)
        EXPECT_TRUE(seen.count(n)) << qPrintable(n);
    // A floor for the catalogue query. If grants and lists shrank together, the checks above would
    // still agree with each other; this one would notice.
    EXPECT_GT(seen.size(), size_t(150));
}

// Called by an operator holding no right, a gated procedure is refused and
// changes nothing; holding only its right (at level 0), the same call goes
// through.
TEST_F(OperatorRights, AProcedureThatTakesARightRefusesAnOperatorWithout)
{
    // One connection serves the whole run. It is bound before the first right is set and is not
    // renewed when the rows of operators change, so the cases pass only if the server looks the
    // right up at the call.
    auto clerk = Clerk();
    // A refund goes to the company's account: the office has one.
    Sql("UPDATE companies SET bank_name = '국민은행', account_no = '123-45-6789', account_holder = '한빛퀵'"
        " WHERE company_id = 1000");
    // The cases run in table order against the same database, and some live on rows of earlier
    // ones: ca_SetCostByTime stands before the ca_DelCostByTime(1) that removes a row, and
    // ca_CostTableAdd4 before the edit and the delete. Moved ahead, a deleting call may find
    // nothing and fail the check that something changed.
    for (const Gated& g : kGated) {
        // The trace shows the full call and not the procedure's name, because two cases can share
        // a name.
        SCOPED_TRACE(g.call);
        // The call is refused and changes nothing.
        const auto expectRefused = [&] {
            // Taken before the preparation and after the caller's own UPDATE of operators. A later
            // difference is therefore due to the preparation or the call, not to the test's change
            // of rights.
            const auto before = State();
            if (g.prepare)
                RunOn(clerk->Dbc(), QString::fromUtf8(g.prepare));
            const Answer refused = RunOn(clerk->Dbc(), QString::fromUtf8(g.call));
            // There are two ways to refuse. With a refusal value the statement must succeed and
            // answer exactly that value; without one it must fail with 42501, PostgreSQL's code
            // for insufficient privilege. Another error does not pass for a refusal in either
            // form.
            if (g.refusal) {
                EXPECT_TRUE(refused.ok && refused.value == QString::fromUtf8(g.refusal)) << qPrintable(Describe(refused));
            } else {
                EXPECT_TRUE(!refused.ok && refused.state == QLatin1String("42501")) << qPrintable(Describe(refused));
            }
            // The names are joined and compared with an empty text so that a failure prints which
            // tables changed, not merely that their number is wrong.
            EXPECT_EQ(Changed(before, State()).join(',').toStdString(), "");
        };
        // Also undoes the previous case, which ended with its own right ticked and the clerk at
        // level 0.
        NoRights();
        expectRefused();

        // Rider and customer administration is not for an operator of a level
        // above 0 (the clerk's), whatever its record's ticks say.
        const QString right = QLatin1String(g.right);
        // A column name cannot be a bound parameter, so it is put into the text; the names come
        // from kGated and not from input.
        Sql(QStringLiteral("UPDATE operators SET %1 = true WHERE user_id = 111").arg(right));
        if (right == QLatin1String("right_rider_admin") || right == QLatin1String("right_customer_admin"))
            expectRefused();

        // The granted call needs level 0 because the two administration rights do not count at
        // level 1. The other columns stay cleared, so the one ticked right is what lets the call
        // through.
        Sql("UPDATE operators SET level = 0 WHERE user_id = 111");
        // The snapshot has to follow the UPDATE just above. Taken earlier, it would show operators
        // as changed, and the check for an effect would pass for a call that did nothing.
        const auto granted = State();
        if (g.prepare)
            RunOn(clerk->Dbc(), QString::fromUtf8(g.prepare));
        const Answer done = RunOn(clerk->Dbc(), QString::fromUtf8(g.call));
        // After a success the state is empty and the check holds. A case with changes set to false
        // may end in another error here, since what it proves is that the right was accepted.
        EXPECT_NE(done.state, QLatin1String("42501")) << qPrintable(Describe(done));
        if (g.refusal) {
            EXPECT_NE(done.value, QString::fromUtf8(g.refusal)) << qPrintable(Describe(done));
        }
        // A call can be accepted and still do nothing, for instance when it names a row that does
        // not exist. Requiring a changed table shows that the refused form of the call had
        // something to change, so its unchanged snapshot means something.
        if (g.changes) {
            EXPECT_TRUE(done.ok) << qPrintable(Describe(done));
            EXPECT_FALSE(Changed(granted, State()).isEmpty()) << "nothing changed: " << qPrintable(Describe(done));
        }
    }
}

// A retired operator's rights count for nothing, and so does a right the
// operator had when the connection was bound but has lost since.
TEST_F(OperatorRights, ARightIsReadAtEachCall)
{
    // The connection is bound first and the right is given afterwards. Both the grant and the
    // later loss thus happen within one living session.
    auto clerk = Clerk();
    NoRights();
    Sql("UPDATE operators SET right_settlement = true WHERE user_id = 111");
    // The counter-check: right_settlement does not open a fare procedure, so the success that
    // follows is not due to a session that may do everything.
    EXPECT_EQ(RunOn(clerk->Dbc(), "SELECT ca_SetCostType(1000, 5, 6, 7, 8)").state, "42501");
    // This goes through at level 1. Unlike rider and customer administration, 회사정산 counts for a
    // clerk as soon as it is ticked.
    EXPECT_TRUE(RunOn(clerk->Dbc(), "SELECT ca_SetComPrice(1001, 1, 2, 3, 4, 5, 6, '2026-02-01', '2026-02-01',"
                                    " '2026-02-01')").ok);
    Sql("UPDATE operators SET right_settlement = false WHERE user_id = 111");
    EXPECT_EQ(RunOn(clerk->Dbc(), "SELECT ca_SetComPrice(1001, 1, 2, 3, 4, 5, 6, '2026-03-01', '2026-03-01',"
                                  " '2026-03-01')").state,
              "42501");
    // The right is ticked again together with the retired flag. Were it left cleared, the refusal
    // would prove nothing about retirement.
    Sql("UPDATE operators SET right_settlement = true, retired = true WHERE user_id = 111");
    const Answer a = RunOn(clerk->Dbc(), "SELECT ca_SetComPrice(1001, 1, 2, 3, 4, 5, 6, '2026-04-01', '2026-04-01',"
                                         " '2026-04-01')");
    EXPECT_EQ(a.state, "42501") << qPrintable(Describe(a));
    // NoRights() does not clear this flag, and tests of the suite that run later use the same
    // operator, who would be refused throughout.
    Sql("UPDATE operators SET retired = false WHERE user_id = 111");
    NoRights();
}

// SMS credit is bought with the head office's call money: a branch's
// operator holding 회사정산 is refused, and neither balance moves.
TEST_F(OperatorRights, SmsCreditIsBoughtByTheHeadOfficeOnly)
{
    // Operator 112 has right_settlement from the seed and level 0, so neither a right nor a level
    // is lacking; what is left to refuse it is its company.
    auto branch = Clerk(112);
    // The snapshot covers the tables of both schemas apart from the session bookkeeping, so it
    // holds the call money of both companies and would also show a stray log or SMS row.
    const auto before = State();
    const Answer a = RunOn(branch->Dbc(), "SELECT ca_Smscharge1(1001, 10000, 1001)");
    EXPECT_EQ(a.state, "42501") << qPrintable(Describe(a));
    EXPECT_EQ(Changed(before, State()).join(',').toStdString(), "");
    // Its other settlement work goes on.
    EXPECT_EQ(RunOn(branch->Dbc(), "SELECT ca_SetComPrice(1001, 1, 2, 3, 4, 5, 6, '2026-01-01', '2026-01-01',"
                                   " '2026-01-01')").value,
              "1");
}


// Who keeps which operators: head office 1000 with its branch 1001, and
// head office 2000. 120 (level -1) and 121 (level 0) hold every right at the
// head office; 122 is its clerk; 123 is the branch's administrator, without
// 엑셀실행; 124 is the branch's clerk.
const char kStaff[] = R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (1000, 1000, 1000, 1, '가온'), (1001, 1000, 1000, 1, '가온 지사'), (2000, 2000, 2000, 2, '나래');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level) VALUES
  (120, 1000, 'top', crypt('pass1200', gen_salt('bf', 4)), '대표', -1),
  (121, 1000, 'boss', crypt('pass1210', gen_salt('bf', 4)), '관리', 0),
  (122, 1000, 'hclerk', crypt('pass1220', gen_salt('bf', 4)), '본사사원', 1),
  (123, 1001, 'branch', crypt('pass1230', gen_salt('bf', 4)), '지사장', 0),
  (124, 1001, 'bclerk', crypt('pass1240', gen_salt('bf', 4)), '지사사원', 1),
  (220, 2000, 'far', crypt('pass2200', gen_salt('bf', 4)), '남', 0);
UPDATE operators SET right_rider_admin = true, right_customer_admin = true, right_settlement = true,
    right_order_history = true, right_send_sms = true, right_show_count = true, right_show_amount = true,
    right_rider_info = true, right_excel = true, right_rider_charge = true, right_rider_count = true,
    right_edit_past_order = true WHERE user_id IN (120, 121, 220);
UPDATE operators SET right_order_history = true, right_send_sms = true, right_show_count = true,
    right_settlement = true WHERE user_id = 123;
UPDATE operators SET right_order_history = true, right_send_sms = true WHERE user_id IN (122, 124);
SELECT setval('operators_user_id_seq', 500);
)SQL";

// Must lie outside the levels the cases use, which run from -2 to 2 and include 0 and -1, the
// usual choices for a marker.
constexpr int kNoLevel = INT_MIN; // the 27-argument save, which sends no level

// Fixture of the tests on who may list, read, save, reset and retire whom. The staff rows are
// shared by its tests, which check exact lists, levels and flags, so a test that adds an operator
// or changes a level, a right or the flag puts it back. Passwords may stay changed, since sessions
// here are opened by an issued token.
class OfficeOperatorRules : public DbTest {
public:
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        // The script ends by moving the operators' sequence to 500, so the next number is 501. The
        // operators that the tests add through ca_UserSave thereby keep clear of the fixed ids 120
        // to 220.
        if (s_app)
            Sql(QString::fromUtf8(kStaff));
    }

protected:
    // A connection of the head office's PC, bound to the operator's session.
    std::unique_ptr<CPrivateConnection> As(int user, int office = 1000)
    {
        QString err;
        CDbConfig cfg = TestDatabase::OfficeConfig(DbName(), office, &err);
        EXPECT_TRUE(err.isEmpty()) << qPrintable(err);
        cfg.sessionToken = TestDatabase::IssueSessionToken(DbName(), user, &err);
        EXPECT_FALSE(cfg.sessionToken.isEmpty()) << qPrintable(err);
        auto c = std::make_unique<CPrivateConnection>();
        EXPECT_TRUE(c->Open(cfg));
        return c;
    }
    // ca_UserSave of operator `user` (0: a new one) as `actor`, with the
    // operator's stored values unless given: its company, login id and
    // rights. `level` and `retired` go as the last two arguments unless the
    // level is kNoLevel.
    static QString SaveSql(int user, int actor, int level = kNoLevel, int retired = 0, int company = 0,
                           const QString& login = QString(), const QString& rights = QString())
    {
        // Company 0 means not given and becomes an empty text, the mark by which the stored value
        // is filled in below. For a new operator there is no stored row, so the caller has to pass
        // the company and the login id.
        QString c = company ? QString::number(company) : QString();
        QString l = login;
        QString r = rights;
        if (user) {
            // The save sends the whole record, so values the case does not mean to change must be
            // read first. The row comes as three fields, for instance 1001|bclerk|0, 0, 0, 1, 1
            // and so on. The twelve rights stand in the argument order of ca_UserSave, with
            // right_excel eighth and right_show_amount ninth; right_fare_table is not among them.
            const QStringList stored =
                Scalar(QStringLiteral("SELECT concat_ws('|', company_id, login_id, concat_ws(', ',"
                                      " right_rider_admin::int, right_customer_admin::int, right_settlement::int,"
                                      " right_order_history::int, right_send_sms::int, right_show_count::int,"
                                      " right_rider_info::int, right_excel::int, right_show_amount::int,"
                                      " right_rider_charge::int, right_rider_count::int, right_edit_past_order::int))"
                                      " FROM operators WHERE user_id = %1")
                           .arg(user))
                    .split(QLatin1Char('|'));
            if (c.isEmpty())
                c = stored.value(0);
            if (l.isEmpty())
                l = stored.value(1);
            if (r.isEmpty())
                r = stored.value(2);
        }
        // The two rights a new operator gets by default are held by the actors of
        // ANewOperatorsLevel as well, so a refusal there is not caused by giving away a right the
        // actor lacks.
        if (r.isEmpty())
            r = QStringLiteral("0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0"); // 접수내역, 문자발송
        // The first arg fills %1, the three-value arg fills %2 to %4 in one pass and the last
        // fills %5. The rights go in as one piece that makes twelve arguments: 14 before them, 12
        // rights and the actor give the 27 of the short form.
        QString sql = QStringLiteral("SELECT ca_UserSave(%1, %2, '이름', '%3', '', '', '', '', '', '', '',"
                                     " '2020-01-01', '2020-01-01', 0, %4, %5")
                          .arg(user)
                          .arg(c, l, r)
                          .arg(actor);
        // Level and retired travel together and make 29 arguments. With kNoLevel the retired value
        // is left out as well, so the flag can be changed only by a call that also states a level.
        if (level != kNoLevel)
            sql += QStringLiteral(", %1, %2").arg(level).arg(retired);
        return sql + QLatin1Char(')');
    }
    // Reads columns of the operator's row as one text joined by a bar, so "retired::int, level"
    // gives 1|1 for a retired operator of level 1. It goes through Scalar, so a change that
    // another connection has not committed yet does not show.
    static QString Of(int user, const char* columns)
    {
        return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM operators WHERE user_id = %2")
                          .arg(QLatin1String(columns))
                          .arg(user));
    }
};

// A new operator is an ordinary one (level 1) unless its administrator gives
// it a level, never one above (a lower number than) the administrator's own,
// and only in a company within the administrator's reach.
TEST_F(OfficeOperatorRules, ANewOperatorsLevel)
{
    struct Case {
        const char* name;
        int actor;
        int company;
        int level;       // kNoLevel: the 27-argument form
        const char* stored; // nullptr: refused (42501), nothing added
    };
    // A lower number is a higher rank. Operator 121 at level 0 may give 0, 1 or 2 but not -1;
    // operator 120 at -1 may give -1 but not -2. The later cases keep the level harmless and vary
    // the company or the actor, so that these alone decide.
    const Case cases[] = {
        {"without a level", 121, 1000, kNoLevel, "1"},
        {"an ordinary operator chosen", 121, 1000, 1, "1"},
        {"an administrator chosen", 121, 1000, 0, "0"},
        {"a lower level", 121, 1000, 2, "2"},
        {"a level above the administrator's", 121, 1000, -1, nullptr},
        {"the top administrator's own level", 120, 1000, -1, "-1"},
        {"above the top administrator's", 120, 1000, -2, nullptr},
        {"a branch's, by its administrator", 123, 1001, kNoLevel, "1"},
        {"a branch administrator by the branch's", 123, 1001, 0, "0"},
        {"the head office's, by a branch's administrator", 123, 1000, 1, nullptr},
        {"another head office's", 121, 2000, 1, nullptr},
        {"by a clerk", 122, 1000, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto actor = As(c.actor);
        // Compared again after a refusal, so that an error raised once the row had been inserted
        // and kept would be noticed.
        const QString count = Scalar("SELECT count(*) FROM operators");
        const Answer a = RunOn(actor->Dbc(), SaveSql(0, c.actor, c.level, 0, c.company, QStringLiteral("newop")));
        if (!c.stored) {
            EXPECT_EQ(a.state, "42501") << qPrintable(Describe(a));
            EXPECT_EQ(Scalar("SELECT count(*) FROM operators"), count);
            continue;
        }
        // ASSERT, because the value is used as the new operator's id from here on; after an error
        // it would turn into 0 and the following checks would be about nobody.
        ASSERT_TRUE(a.ok) << qPrintable(Describe(a));
        const int added = a.value.toInt();
        EXPECT_EQ(Of(added, "company_id, level, retired::int, login_id"),
                  QStringLiteral("%1|%2|0|newop").arg(c.company).arg(QLatin1String(c.stored)));
        // An ordinary operator keeps no one: the list is refused it.
        if (c.level == kNoLevel) {
            Sql(QStringLiteral("UPDATE operators SET password_hash = crypt('pass9999', gen_salt('bf', 4))"
                               " WHERE user_id = %1").arg(added));
            auto newOne = As(added);
            // The two answers differ in kind: the list is refused with an error, the password
            // reset with the value 0. The target 122 is itself at level 1, so the reset is not
            // turned down for aiming above the caller's rank.
            EXPECT_EQ(RunOn(newOne->Dbc(), "SELECT count(*) FROM ca_UserList()").state, "42501");
            EXPECT_EQ(RunOn(newOne->Dbc(), QStringLiteral("SELECT ca_InitPwd(122, 'taken99', %1)").arg(added)).value,
                      "0");
        }
        // The next case uses the login id newop again, and LeavingIsSetByTheAdministrator counts
        // the operators the head office sees, so the added one has to go.
        Sql(QStringLiteral("DELETE FROM operators WHERE user_id = %1").arg(added));
    }
}

// A saved operator's level changes only with the level given, within the
// same bounds; the 27-argument form keeps it.
TEST_F(OfficeOperatorRules, ASavedOperatorsLevel)
{
    struct Case {
        const char* name;
        int actor;
        int user;
        int level;
        const char* stored; // nullptr: refused, the level as it was
    };
    // The two cases on -1 are a pair: 121 at level 0 may not give it to 123, 120 at -1 may. The
    // last case asks for the level the clerk already has, so its refusal is about reach and not
    // about rank.
    const Case cases[] = {
        {"the clerk made an administrator", 121, 122, 0, "0"},
        {"kept by the save without a level", 121, 122, kNoLevel, "1"},
        {"the branch's clerk by the branch's administrator", 123, 124, 0, "0"},
        {"an administrator raised above its administrator", 121, 123, -1, nullptr},
        {"the top administrator raises one to its own", 120, 123, -1, "-1"},
        {"the clerk raises itself", 122, 122, 0, nullptr},
        {"an administrator lowers itself", 123, 123, 1, "1"},
        {"the head office's clerk by the branch's administrator", 123, 122, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Of(c.user, "level");
        auto actor = As(c.actor);
        const Answer a = RunOn(actor->Dbc(), SaveSql(c.user, c.actor, c.level));
        if (c.stored) {
            // A save that went through answers with the id of the operator saved; a refusal in
            // this test is an error with state 42501.
            EXPECT_EQ(a.value, QString::number(c.user)) << qPrintable(Describe(a));
            EXPECT_EQ(Of(c.user, "level"), QString::fromUtf8(c.stored));
        } else {
            EXPECT_EQ(a.state, "42501") << qPrintable(Describe(a));
            EXPECT_EQ(Of(c.user, "level"), before);
        }
        // The cases build on the seeded levels. The second expects a kept 1 after the first has
        // made operator 122 an administrator. And 123 lowers itself to 1 just before it acts in
        // the last case, where it would otherwise be refused for being a clerk and not for its
        // reach.
        Sql("UPDATE operators SET level = 1 WHERE user_id IN (122, 124); UPDATE operators SET level = 0"
            " WHERE user_id IN (121, 123)");
    }
}

// An administrator keeps the operators of its own company, and a head
// office's those of its branches too, each at its level or below holding
// no right it lacks: the list, the record, the save and the password reset
// agree.
TEST_F(OfficeOperatorRules, AnAdministratorKeepsTheOperatorsWithinItsReach)
{
    struct Case {
        int actor;
        int user;
        bool kept;
    };
    // The pairs without reach have different causes: 120 stands above 121 at level -1, the head
    // office's operators are outside the branch of 123, and 220 belongs to another head office.
    // Operator 123 may keep 124 because the clerk's ticks are among its own.
    const Case cases[] = {
        {121, 122, true},  {121, 124, true},  {121, 123, true},  {121, 120, false},
        {123, 124, true},  {123, 122, false}, {123, 121, false}, {123, 120, false},
        {120, 121, true},  {120, 123, true},  {121, 220, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 keeps %2").arg(c.actor).arg(c.user).toStdString());
        auto actor = As(c.actor);
        const QString listed = RunOn(actor->Dbc(), "SELECT string_agg(user_id::text, ',' ORDER BY user_id)"
                                                   " FROM ca_UserList()").value;
        // The list is split into whole ids before the search, so one id cannot match inside
        // another.
        EXPECT_EQ(listed.split(QLatin1Char(',')).contains(QString::number(c.user)), c.kept) << qPrintable(listed);
        const Answer record = RunOn(actor->Dbc(), QStringLiteral("SELECT login_id FROM ca_UserInfo1(%1)").arg(c.user));
        // The record may be withheld by an error or by giving no row; both count as not kept.
        EXPECT_EQ(record.ok && !record.value.isEmpty(), c.kept) << qPrintable(Describe(record));
        const QString hash = Of(c.user, "password_hash");
        const Answer reset =
            RunOn(actor->Dbc(), QStringLiteral("SELECT ca_InitPwd(%1, 'reset123', %2)").arg(c.user).arg(c.actor));
        EXPECT_EQ(reset.value, c.kept ? "1" : "0") << qPrintable(Describe(reset));
        // The answer alone could claim a reset that did not happen, so the stored hash is checked
        // too. Operator 124 is given the same new password first by 121 and then by 123, so this
        // relies on the hash coming out different for equal passwords.
        EXPECT_EQ(Of(c.user, "password_hash") != hash, c.kept);
        if (c.user != 220) { // another office's operator: its company is refused before
            // Saved with its stored company, login id and rights and without a level, so nothing
            // in the record itself gives a ground for refusal and the answer shows the reach.
            const Answer saved = RunOn(actor->Dbc(), SaveSql(c.user, c.actor));
            EXPECT_EQ(saved.ok, c.kept) << qPrintable(Describe(saved));
        }
    }
    // The branch's list: itself and its clerk.
    auto branch = As(123);
    EXPECT_EQ(RunOn(branch->Dbc(), "SELECT string_agg(user_id || ':' || level, ',' ORDER BY user_id)"
                                   " FROM ca_UserList()").value,
              "123:0,124:1");
}

// 퇴사: the administrator sets it and takes it back; the operator's session
// ends with it; nobody retires itself nor one outside its reach; the
// 27-argument form keeps the flag.
TEST_F(OfficeOperatorRules, LeavingIsSetByTheAdministrator)
{
    // Both connections are opened before anything changes, so the clerk's session is older than
    // its retirement.
    auto boss = As(121);
    auto clerk = As(122);
    // Shows that the clerk's session works and may read its own record. Without it the refusal of
    // the same query further down could have another cause.
    ASSERT_TRUE(RunOn(clerk->Dbc(), "SELECT count(*) FROM ca_UserInfo1(122)").ok);

    EXPECT_EQ(RunOn(boss->Dbc(), SaveSql(122, 121, 1, 1)).value, "122");
    EXPECT_EQ(Of(122, "retired::int, level"), "1|1");
    // The same connection that answered before is refused now, without a new login or a reconnect.
    EXPECT_EQ(RunOn(clerk->Dbc(), "SELECT count(*) FROM ca_UserInfo1(122)").state, "42501");
    // A retired operator can still be saved by its administrator, and the form without level and
    // flag must not bring it back to work by accident.
    EXPECT_EQ(RunOn(boss->Dbc(), SaveSql(122, 121)).value, "122");
    EXPECT_EQ(Of(122, "retired::int"), "1");
    // Listed after the working ones; then taken back.
    const QStringList listed =
        RunOn(boss->Dbc(), "SELECT string_agg(user_id::text, ',') FROM ca_UserList()").value.split(QLatin1Char(','));
    // The four are 121 to 124. Operator 120 stands above the caller and 220 belongs to another
    // head office. By id alone 122 would come second, so finding it at index 3 shows that the flag
    // moved it to the end.
    EXPECT_EQ(listed.size(), 4) << qPrintable(listed.join(','));
    EXPECT_EQ(listed.value(3), "122") << qPrintable(listed.join(','));
    EXPECT_EQ(RunOn(boss->Dbc(), SaveSql(122, 121, 1, 0)).value, "122");
    EXPECT_EQ(Of(122, "retired::int"), "0");

    // The level sent is the operator's own 0, so the retired flag is the one thing left that can
    // be refused.
    const Answer self = RunOn(boss->Dbc(), SaveSql(121, 121, 0, 1));
    EXPECT_EQ(self.state, "42501") << qPrintable(Describe(self));
    auto branch = As(123);
    const Answer far = RunOn(branch->Dbc(), SaveSql(122, 123, 1, 1));
    EXPECT_EQ(far.state, "42501") << qPrintable(Describe(far));
    // The two flags are put together as text, so 00 means that neither refused save retired its
    // operator.
    EXPECT_EQ(Of(121, "retired::int") + Of(122, "retired::int"), "00");
}

// The password reset waits for a change of the operator in flight and judges
// it as it ends: once the operator holds a right the resetting administrator
// lacks, the reset is refused; a change of other values lets it through.
TEST_F(OfficeOperatorRules, AResetWaitsForAChangeOfTheOperatorInFlight)
{
    struct Case {
        const char* name;
        const char* rights; // what the head office's administrator saves for the branch's clerk
        const char* answer;
    };
    // The rows differ in the eighth number alone, which is right_excel. The branch's administrator
    // 123 does not hold it, so once the first save is committed operator 124 is beyond its reach;
    // after the second nothing has changed in that respect.
    const Case cases[] = {
        {"엑셀실행 given", "0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0", "0"},
        {"the rights kept", "0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case, which may have left the right ticked or the password reset. It
        // must be committed before the hash is read and before the transaction below opens.
        Sql("UPDATE operators SET right_excel = false, password_hash = crypt('pass1240', gen_salt('bf', 4))"
            " WHERE user_id = 124");
        const QString hash = Of(124, "password_hash");
        auto boss = As(121);
        auto branch = As(123);
        // Asked for now because the connection is busy in the other thread later, and this number
        // is how its wait is recognised from outside.
        const QString branchPid = RunOn(branch->Dbc(), "SELECT pg_backend_pid()").value;
        // With autocommit off the next statement opens a transaction that stays open, and the lock
        // on the changed operator's row is held until SQLEndTran. With autocommit on the save
        // would be finished before the reset began and there would be nothing to wait for.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetConnectAttr(boss->Dbc(), SQL_ATTR_AUTOCOMMIT,
                                                    reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)));
        const Answer held =
            RunOn(boss->Dbc(), SaveSql(124, 121, kNoLevel, 0, 0, QString(), QString::fromUtf8(c.rights)));
        // ASSERT is allowed here because the thread does not exist yet. Once it runs, leaving the
        // test early would destroy a joinable std::thread, which ends the program.
        ASSERT_EQ(held.value, "124") << qPrintable(Describe(held));

        Answer reset;
        // The reset blocks, so it needs a thread of its own; the main thread must stay free to
        // commit. The two threads use different connections, and the result is read after join, so
        // no further locking is needed.
        std::thread t([&] { reset = RunOn(branch->Dbc(), "SELECT ca_InitPwd(124, 'reset123', 123)"); });
        QString waiting;
        // Polls for the lock instead of sleeping a fixed time, for at most 400 times 50 ms, that
        // is about 20 seconds. Committing before the reset really waits would test two calls in
        // sequence and pass without showing anything about the wait.
        for (int i = 0; i < 400 && waiting != QLatin1String("1"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            waiting =
                Scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted AND pid = %1").arg(branchPid));
        }
        // EXPECT and not ASSERT: the commit and the join below have to run even if the wait was
        // not seen.
        EXPECT_EQ(waiting, "1");
        // Releases the row. It has to come before the join, because the reset waits for this
        // transaction and the join waits for the reset.
        SQLEndTran(SQL_HANDLE_DBC, boss->Dbc(), SQL_COMMIT);
        t.join();
        // In the first case 124 held no extra right when the reset was called but does when the
        // lock is released, so 0 shows that the judgement was made on the committed row and not on
        // the one seen before the wait.
        EXPECT_EQ(reset.value, QString::fromUtf8(c.answer)) << qPrintable(Describe(reset));
        EXPECT_EQ(Of(124, "password_hash") != hash, c.answer == QLatin1String("1"));
    }
    Sql("UPDATE operators SET right_excel = false WHERE user_id = 124");
}

} // namespace

/*
 * Turns one table of order columns into statement bindings for three differently ordered result
 * rows. Bind and BindFirst pick and sort the columns of the chosen layout, then hand the statement
 * the address of either a member of the target or a buffer in m_pending. Fetch reads a row and
 * AfterFetch converts the buffered values, so the date-times and 32-bit flags are current only
 * after that step. The statement keeps pointing into the target and m_pending, so the binding and
 * its target must outlive the last fetch.
 */
#include "core/COrderRowBinding.h"

#include "core/CDbStmt.h"
#include "core/CObjOrder.h"
#include "core/DateHelpers.h"

#include <algorithm>
#include <stdexcept>

namespace {

using T = COrderRowBinding::ColumnType;

// Full, changed and single positions; type and bytes in the full and changed
// rows; type and bytes in the single row; member; column of the orders table.
// The intake kind is a number in every row (values 1-4 must survive a reload).
const std::vector<COrderRowBinding::Column> kColumns = {
    {{1, 1, 1}, T::Long, 4, T::Long, 4, &COrderFields::m_nOrderID, "order_id"},
    {{2, 2, 5}, T::Long, 4, T::Long, 4, &COrderFields::m_nCompanyID, "company_id"},
    {{3, 3, 3}, T::Text, 80, T::Text, 80, &COrderFields::m_strReceiver, "receiver"},
    {{4, 4, 2}, T::Long, 4, T::Long, 4, &COrderFields::m_nCustomerID, "customer_id"},
    {{5, 5, 4}, T::Long, 4, T::Long, 4, &COrderFields::m_nRiderID, "rider_id"},
    {{6, 6, 6}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartName, "start_name"},
    {{7, 7, 7}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartDept, "start_dept"},
    {{8, 8, 8}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartPerson, "start_person"},
    {{9, 9, 9}, T::Text, 1024, T::Text, 1024, &COrderFields::m_strStartPlace, "start_place"},
    {{10, 10, 10}, T::Text, 40, T::Text, 40, &COrderFields::m_strStartPhone, "start_phone"},
    {{11, 11, 11}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strStartGuide, "start_guide"},
    {{12, 12, 12}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestName, "dest_name"},
    {{13, 13, 13}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestDept, "dest_dept"},
    {{14, 14, 14}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestPerson, "dest_person"},
    {{15, 15, 15}, T::Text, 1024, T::Text, 1024, &COrderFields::m_strDestPlace, "dest_place"},
    {{16, 16, 16}, T::Text, 40, T::Text, 40, &COrderFields::m_strDestPhone, "dest_phone"},
    {{17, 17, 17}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strDestGuide, "dest_guide"},
    {{18, 18, 18}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strCustomerMemo, "customer_memo"},
    {{19, 19, 19}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strRemark, "remark"},
    {{20, 20, 20}, T::Long, 4, T::Long, 4, &COrderFields::m_nReserveReleaseMin, "reserve_release_min"},
    {{21, 21, 21}, T::Short, 2, T::Short, 2, &COrderFields::m_nReserveToWait, "reserve_to_wait"},
    {{22, 22, 22}, T::Short, 2, T::Short, 2, &COrderFields::m_nPayKind, "pay_kind"},
    {{23, 23, 23}, T::Short, 2, T::Short, 2, &COrderFields::m_nCarKind, "car_kind"},
    {{24, 24, 24}, T::Short, 2, T::Short, 2, &COrderFields::m_nTruckTon, "truck_ton"},
    {{25, 25, 25}, T::Short, 2, T::Short, 2, &COrderFields::m_nTripKind, "trip_kind"},
    {{26, 26, 26}, T::Short, 2, T::Short, 2, &COrderFields::m_nExpress, "express"},
    {{27, 27, 27}, T::Short, 2, T::Short, 2, &COrderFields::m_nShareKind, "share_kind"},
    {{28, 28, 28}, T::Long, 4, T::Long, 4, &COrderFields::m_nBasicFare, "basic_fare"},
    {{29, 29, 29}, T::Long, 4, T::Long, 4, &COrderFields::m_nAddFare, "add_fare"},
    {{30, 30, 30}, T::Long, 4, T::Long, 4, &COrderFields::m_nDiscount, "discount"},
    {{31, 31, 31}, T::Long, 4, T::Long, 4, &COrderFields::m_nConsignFare, "consign_fare"},
    {{32, 32, 32}, T::Long, 4, T::Long, 4, &COrderFields::m_nTotalFare, "total_fare"},
    {{33, 33, 33}, T::Long, 4, T::Long, 4, &COrderFields::m_nCustomerCharge, "customer_charge"},
    {{34, 34, 34}, T::Time, 16, T::Time, 16, &COrderFields::m_dtRegister, "dt_register"},
    {{35, 35, 35}, T::Time, 16, T::Time, 16, &COrderFields::m_dtReserve, "dt_reserve"},
    {{36, 36, 36}, T::Time, 16, T::Time, 16, &COrderFields::m_dtReceive, "dt_receive"},
    {{37, 37, 37}, T::Time, 16, T::Time, 16, &COrderFields::m_dtBaecha, "dt_baecha"},
    {{38, 38, 38}, T::Time, 16, T::Time, 16, &COrderFields::m_dtRun, "dt_run"},
    {{39, 39, 39}, T::Time, 16, T::Time, 16, &COrderFields::m_dtComplete, "dt_complete"},
    {{40, 40, 40}, T::Time, 16, T::Time, 16, &COrderFields::m_dtPickup, "dt_pickup"},
    {{41, 41, 41}, T::Short, 2, T::Short, 2, &COrderFields::m_nState, "state"},
    {{42, 42, 42}, T::Short, 2, T::Short, 2, &COrderFields::m_nStateDetail, "state_detail"},
    {{43, 43, 43}, T::Text, 40, T::Text, 40, &COrderFields::m_strCustomerPhone, "customer_phone"},
    {{44, 44, 44}, T::Text, 80, T::Text, 80, &COrderFields::m_strCustomerName, "customer_name"},
    {{45, 45, 45}, T::Text, 40, T::Text, 40, &COrderFields::m_strRef45, "ref45"},
    {{46, 46, 71}, T::Text, 80, T::Text, 80, &COrderFields::m_strCustomerDept, "customer_dept"},
    {{47, 47, 46}, T::Text, 80, T::Text, 80, &COrderFields::m_strCustomerPerson, "customer_person"},
    {{48, 48, 47}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strViaRoute, "via_route"},
    {{49, 49, 48}, T::Long, 4, T::Long, 4, &COrderFields::m_nCommissionAmount, "commission_amount"},
    {{50, 50, 49}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartX, "start_x"},
    {{51, 51, 50}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartY, "start_y"},
    {{52, 52, 51}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestX, "dest_x"},
    {{53, 53, 52}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestY, "dest_y"},
    {{54, 54, 53}, T::Long, 4, T::Long, 4, &COrderFields::m_nRef54, "ref54"},
    {{55, 55, 54}, T::Long, 4, T::Long, 4, &COrderFields::m_nTransferKind, "transfer_kind"},
    {{56, 56, 55}, T::Long, 4, T::Long, 4, &COrderFields::m_nSurchargeKind, "surcharge_kind"},
    {{57, 57, 56}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartNo1, "start_no1"},
    {{58, 58, 57}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartNo2, "start_no2"},
    {{59, 59, 58}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestNo1, "dest_no1"},
    {{60, 60, 59}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestNo2, "dest_no2"},
    {{61, 61, 60}, T::Bit, 1, T::Bit, 1, &COrderFields::m_bCustomerBill, "customer_bill"},
    {{62, 62, 72}, T::Long, 4, T::Long, 4, &COrderFields::m_nRef62, "cutoff_company_id"},
    {{63, 63, 0}, T::Long, 4, T::Long, 4, &COrderFields::m_nBizID, "biz_id"},
    {{64, 64, 61}, T::Long, 4, T::Long, 4, &COrderFields::m_nIntakeKind, "intake_kind"},
    {{65, 65, 62}, T::Bit, 1, T::Bit, 1, &COrderFields::m_bFetchBack, "fetch_back"},
    {{66, 66, 63}, T::Bit, 1, T::Bit, 1, &COrderFields::m_bOtherRegion, "other_region"},
    {{67, 67, 64}, T::Long, 4, T::Long, 4, &COrderFields::m_nCreditKind, "credit_kind"},
    {{68, 68, 65}, T::Bit, 1, T::Bit, 1, &COrderFields::m_bNoCommission, "no_commission"},
    {{69, 69, 67}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartPhone2, "start_phone2"},
    {{70, 70, 68}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestPhone2, "dest_phone2"},
    {{71, 0, 66}, T::Long, 4, T::Long, 4, &COrderFields::m_nRiderNo, "rider_no"},
    {{72, 71, 69}, T::Long, 4, T::Long, 4, &COrderFields::m_nBaechaGroupID, "baecha_group_id"},
    {{73, 0, 70}, T::Text, 80, T::Text, 80, &COrderFields::m_strBaechaGroupName, "baecha_group_name"},
    {{74, 72, 73}, T::Text, 4096, T::Text, 4096, &COrderFields::m_strViaDetail, "via_detail"},
    {{75, 73, 0}, T::Long, 4, T::Long, 4, &COrderFields::m_nDistance, "distance"},
    {{76, 74, 0}, T::Long, 4, T::Long, 4, &COrderFields::m_bConsignInfo, "consign_info"},
    {{77, 75, 0}, T::Long, 4, T::Long, 4, &COrderFields::m_nBaechaDistance, "baecha_distance"},
    {{78, 76, 75}, T::Long, 4, T::Long, 4, &COrderFields::m_nRiderCompanyID, "rider_company_id"},
    {{79, 77, 74}, T::Text, 1024, T::Text, 1024, &COrderFields::m_strRef79, "ref79"},
    {{80, 78, 76}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartDongID, "start_dong_id"},
    {{81, 79, 77}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestDongID, "dest_dong_id"},
    {{82, 80, 78}, T::Long, 4, T::Long, 4, &COrderFields::m_nStartCustomerID, "start_customer_id"},
    {{83, 81, 79}, T::Long, 4, T::Long, 4, &COrderFields::m_nDestCustomerID, "dest_customer_id"},
    {{84, 82, 80}, T::Text, 80, T::Text, 40, &COrderFields::m_strHappyCallPhone, "happy_call_phone"},
    {{85, 83, 81}, T::Long, 4, T::Long, 4, &COrderFields::m_nFareType, "fare_type"},
    {{86, 84, 82}, T::Text, 80, T::Text, 80, &COrderFields::m_strOutRiderName, "out_rider_name"},
    {{87, 85, 83}, T::Text, 80, T::Text, 40, &COrderFields::m_strOutRiderPhone, "out_rider_phone"},
    {{88, 86, 84}, T::Text, 80, T::Text, 80, &COrderFields::m_strOutCarNo, "out_car_no"},
    {{89, 87, 85}, T::Long, 4, T::Long, 4, &COrderFields::m_nPassCompanyID, "pass_company_id"},
    {{90, 88, 86}, T::Long, 4, T::Bit, 1, &COrderFields::m_bAutoReleaseDistance, "auto_release_distance"},
    {{91, 89, 87}, T::Long, 4, T::Bit, 1, &COrderFields::m_bAutoShare, "auto_share"},
    {{92, 90, 0}, T::Long, 4, T::Long, 4, &COrderFields::m_nCardResult, "card_result"},
    {{93, 91, 88}, T::Long, 4, T::Long, 4, &COrderFields::m_bPartnerShare, "partner_share"},
    {{94, 92, 89}, T::Long, 4, T::Long, 4, &COrderFields::m_bFixedCarKind, "fixed_car_kind"},
    {{95, 93, 0}, T::Time, 16, T::Time, 16, std::monostate{}, "refresh"},
    {{96, 94, 90}, T::Long, 4, T::Long, 4, &COrderFields::m_nTruckBody, "truck_body"},
    {{97, 95, 91}, T::Long, 4, T::Long, 4, &COrderFields::m_nTruckWeight, "truck_weight"},
    {{98, 96, 92}, T::Long, 4, T::Long, 4, &COrderFields::m_nTruckVolume, "truck_volume"},
    {{99, 97, 93}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadMethod, "load_method"},
    {{100, 98, 94}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadMethod, "unload_method"},
    {{101, 99, 95}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadWhen, "load_when"},
    {{102, 100, 96}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadWhen, "unload_when"},
    {{103, 101, 97}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadDay, "load_day"},
    {{104, 102, 98}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadDay, "unload_day"},
    {{105, 103, 99}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadTime1, "load_time1"},
    {{106, 104, 100}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadTime1, "unload_time1"},
    {{107, 105, 101}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadTime2, "load_time2"},
    {{108, 106, 102}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadTime2, "unload_time2"},
    {{109, 107, 103}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadKind, "load_kind"},
    {{110, 108, 104}, T::Long, 4, T::Long, 4, &COrderFields::m_nLoadTime3, "load_time3"},
    {{111, 109, 105}, T::Long, 4, T::Long, 4, &COrderFields::m_nUnloadTime3, "unload_time3"},
    {{112, 110, 106}, T::Long, 4, T::Long, 4, &COrderFields::m_bCommission, "commission"},
    {{113, 111, 107}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartSido, "start_sido"},
    {{114, 112, 108}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartSigungu, "start_sigungu"},
    {{115, 113, 109}, T::Text, 80, T::Text, 80, &COrderFields::m_strStartDong, "start_dong"},
    {{116, 114, 110}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestSido, "dest_sido"},
    {{117, 115, 111}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestSigungu, "dest_sigungu"},
    {{118, 116, 112}, T::Text, 80, T::Text, 80, &COrderFields::m_strDestDong, "dest_dong"},
    {{119, 117, 113}, T::Long, 4, T::Long, 4, &COrderFields::m_nInvoiceKind, "invoice_kind"},
    {{120, 118, 114}, T::Long, 4, T::Long, 4, &COrderFields::m_nInvoiceIssue, "invoice_issue"},
    {{121, 119, 115}, T::Text, 256, T::Text, 256, &COrderFields::m_strRef121, "ref121"},
    {{122, 120, 116}, T::Long, 4, T::Long, 4, &COrderFields::m_nUseCount, "use_count"},
    {{123, 121, 117}, T::Long, 4, T::Long, 4, &COrderFields::m_nRowVersion, "row_version"},
};

} // namespace

// A column converted after each fetch: a timestamp into a date-time, or a
// 32-bit flag column into a flag.
struct COrderRowBinding::Pending {
    // An entry uses either ts with dateTime or value with flag. Exactly one of the two pointers is
    // set when BindFirst makes the entry, and AfterFetch chooses the conversion by it.
    SQL_TIMESTAMP_STRUCT ts{};
    int value = 0;
    // Not owned: it points at a date-time of the target, or at m_dtRefresh of the binding for the
    // refresh column.
    QDateTime* dateTime = nullptr;
    bool* flag = nullptr;
};

// Only keeps the reference and the layout; nothing is bound until Bind or BindFirst runs. The
// target is not copied, so every fetched row overwrites the same object, and a caller that wants
// to keep a row must take it before the next fetch.
COrderRowBinding::COrderRowBinding(CObjOrder& target, Layout layout)
    : m_target(target), m_layout(layout)
{
}

// Defined here because Pending is complete only in this source file, and destroying the unique_ptr
// elements of m_pending needs the complete type.
COrderRowBinding::~COrderRowBinding() = default;

const std::vector<COrderRowBinding::Column>& COrderRowBinding::Columns()
{
    // The table stands in Full order, positions 1 to 123. A new column needs a position in each
    // layout that returns it and 0 in the others, with the later positions of those layouts moved
    // up.
    return kColumns;
}

// Filters the table by position and sorts what is left. Full and Changed already come out in table
// order, but Single does not: it begins order_id, customer_id, receiver, rider_id, company_id, and
// customer_dept, 46th in the full row, is its 71st column.
std::vector<const COrderRowBinding::Column*> COrderRowBinding::ColumnsOf(Layout layout)
{
    // The pointers refer to elements of the constant table, which is never changed after it is
    // built, so they stay valid after this vector is gone.
    std::vector<const Column*> cols;
    for (const Column& c : kColumns)
        if (c.pos[layout] > 0)
            cols.push_back(&c);
    // Positions must be unique within a layout: std::sort promises no order between equal ones,
    // and two columns could then swap their values.
    std::sort(cols.begin(), cols.end(),
              [layout](const Column* a, const Column* b) { return a->pos[layout] < b->pos[layout]; });
    return cols;
}

// Counts the columns present, which is also the last position as long as a layout's positions run
// from 1 without gaps. The table gives 123 for Full, 121 for Changed (no rider_no or
// baecha_group_name) and 117 for Single. Bind relies on this equality.
int COrderRowBinding::ColumnCount(Layout layout)
{
    return int(std::count_if(kColumns.begin(), kColumns.end(),
                             [layout](const Column& c) { return c.pos[layout] > 0; }));
}

void COrderRowBinding::Bind(CDbStmt& stmt)
{
    // The count equals the highest position, so the loop in BindFirst reaches every column. The
    // narrow list is empty, so the width of 0 is never used.
    BindFirst(stmt, ColumnCount(m_layout), {}, 0);
}

// Walks the layout in position order and makes one bind call per column. The calls carry no
// position, so a skipped or doubled column would shift every column after it.
void COrderRowBinding::BindFirst(CDbStmt& stmt, int count, std::initializer_list<int> narrow, short narrowBytes)
{
    // Frees the buffers of an earlier bind. A statement that was bound to them must not be fetched
    // again unless it is bound anew.
    m_pending.clear();
    // The member pointers in the table belong to COrderFields, so the order is viewed as that type
    // before they are applied.
    COrderFields& t = m_target;
    for (const Column* c : ColumnsOf(m_layout)) {
        const int pos = c->pos[m_layout];
        // Positions ascend from 1, so the first one beyond count ends the work, and a count of 0
        // binds nothing. With Changed and a count of 71, the last column bound is baecha_group_id,
        // which is 72nd in the full row.
        if (pos > count)
            break;
        // The numbers in narrow are positions of the current layout, not of the full row:
        // happy_call_phone is 84 in Full, 82 in Changed and 80 in Single. Only the text branch
        // looks at the result, so a listed column of another type is bound as usual.
        const bool narrowed = std::find(narrow.begin(), narrow.end(), pos) != narrow.end();
        // The type can differ by layout for the same member. For example, auto_share is Long in
        // the full and changed rows and goes through a Pending buffer, while in the single row it
        // is Bit and is bound straight to the flag.
        const T type = c->TypeIn(m_layout);
        const Member& m = c->member;
        // Each branch tests both the column type and the kind of member, because the buffer size
        // the statement writes must fit the variable behind the address. An int, short or bool of
        // matching width is filled in place and needs no work in AfterFetch.
        if (type == T::Long && std::holds_alternative<int COrderFields::*>(m)) {
            stmt.BindInt(&(t.*std::get<int COrderFields::*>(m)));
        } else if (type == T::Short && std::holds_alternative<short COrderFields::*>(m)) {
            stmt.BindShort(&(t.*std::get<short COrderFields::*>(m)));
        } else if (type == T::Bit && std::holds_alternative<bool COrderFields::*>(m)) {
            stmt.BindBool(&(t.*std::get<bool COrderFields::*>(m)));
        } else if (type == T::Long && std::holds_alternative<bool COrderFields::*>(m)) {
            // A 32-bit value must not be written over a bool, so it goes into a buffer first. The
            // entry is allocated on its own because the statement keeps its address: entries
            // stored directly in the vector would move when it grows.
            auto p = std::make_unique<Pending>();
            p->flag = &(t.*std::get<bool COrderFields::*>(m));
            // Starts from the flag's present value, so that AfterFetch gives the same flag back if
            // a fetch leaves the buffer untouched.
            p->value = *p->flag ? 1 : 0;
            stmt.BindInt(&p->value);
            m_pending.push_back(std::move(p));
        } else if (type == T::Text && std::holds_alternative<QString COrderFields::*>(m)) {
            // The width is in bytes with two per character, so 80 bytes hold 39 characters and the
            // closing zero. A narrowed column takes narrowBytes in place of the table's size.
            stmt.BindText(&(t.*std::get<QString COrderFields::*>(m)), narrowed ? narrowBytes : c->BytesIn(m_layout));
        } else if (type == T::Time && std::holds_alternative<QDateTime COrderFields::*>(m)) {
            auto p = std::make_unique<Pending>();
            p->dateTime = &(t.*std::get<QDateTime COrderFields::*>(m));
            stmt.BindTimestamp(&p->ts);
            m_pending.push_back(std::move(p));
        } else if (type == T::Time && std::holds_alternative<std::monostate>(m)) {
            // The refresh time belongs to the server and not to the order, so it is converted into
            // m_dtRefresh. The single row has no such column (position 0), and RefreshTime() then
            // stays at its default, invalid value.
            auto p = std::make_unique<Pending>();
            p->dateTime = &m_dtRefresh;
            stmt.BindTimestamp(&p->ts);
            m_pending.push_back(std::move(p));
        } else {
            // Reached when a table row pairs a type with a member it does not fit, such as Short
            // with an int member. The columns before it are already bound at that point, so the
            // statement is left half bound and must not be fetched.
            throw std::logic_error(std::string("order column bound with a type its member cannot take: ")
                                   + c->sqlName);
        }
    }
}

// Needed after every successful fetch, also when the caller fetches on the statement itself
// instead of through Fetch. Otherwise the date-times and 32-bit flags would still show the row
// before, next to new values in the members bound directly.
void COrderRowBinding::AfterFetch()
{
    for (const auto& p : m_pending) {
        // Any value other than 0 sets a flag, so 1 and -1 both give true.
        if (p->dateTime)
            *p->dateTime = ToOleDateTime(p->ts);
        else if (p->flag)
            *p->flag = p->value != 0;
    }
}

// At the end of the rows the conversion is skipped, so the date-times, the 32-bit flags and
// RefreshTime() keep the values of the last row read.
bool COrderRowBinding::Fetch(CDbStmt& stmt)
{
    if (!stmt.Fetch())
        return false;
    AfterFetch();
    return true;
}

/*
 * Lays out the result columns of the past-order searches and finishes each fetched row.
 * MakeColumns lists them in result order, each naming a column of the full order load, and
 * FullColumn finds the member behind that number for Bind. Bind must run before the first fetch,
 * and AfterFetch after each fetch before the target is read, because date-times and 32-bit flags
 * wait in m_pending until then.
 */
#include "services/COldOrderBinding.h"

#include "core/CObjOrder.h"
#include "core/DateHelpers.h"

namespace {
using T = COrderRowBinding::ColumnType;

std::vector<COldOrderBinding::Column> MakeColumns()
{
    std::vector<COldOrderBinding::Column> c;
    // For a flag member the type decides between BindBool and a 32-bit read converted later; bytes
    // matters to Bind for texts only.
    auto add = [&c](int full, T type, int bytes = 4) { c.push_back({short(full), type, short(bytes)}); };
    add(1, T::Long);
    add(2, T::Long);
    add(3, T::Text, 80);
    add(4, T::Long);
    add(5, T::Long);
    for (int i = 6; i <= 8; ++i)
        add(i, T::Text, 80);
    add(9, T::Text, 1024);
    add(10, T::Text, 40);
    add(11, T::Text, 4096);
    for (int i = 12; i <= 14; ++i)
        add(i, T::Text, 80);
    add(15, T::Text, 1024);
    add(16, T::Text, 40);
    add(17, T::Text, 4096);
    add(18, T::Text, 80);
    add(19, T::Text, 4096);
    add(20, T::Long);
    for (int i = 21; i <= 27; ++i)
        add(i, T::Short, 2);
    for (int i = 28; i <= 33; ++i)
        add(i, T::Long);
    for (int i = 34; i <= 40; ++i)
        add(i, T::Time, 16);
    add(41, T::Short, 2);
    add(42, T::Short, 2);
    add(43, T::Text, 40);
    add(44, T::Text, 80);
    add(45, T::Text, 40);
    add(46, T::Text, 80);
    add(47, T::Text, 80);
    add(48, T::Text, 4096);
    for (int i = 49; i <= 60; ++i)
        add(i, T::Long);
    add(61, T::Bit, 1);
    add(62, T::Long);
    add(63, T::Long);
    // The order source code: a number (1-4), not a flag.
    add(64, T::Long);
    // Two result columns nobody keeps. FullColumn gives null for 0 and Bind reads them into
    // m_nDiscard, but they must stay listed, or the columns behind them would shift. Up to here
    // list position and full column agree; the next entry, position 67, is full column 74.
    add(0, T::Long);
    add(0, T::Long);
    add(74, T::Text, 4096);
    add(75, T::Long);
    add(67, T::Long);
    add(65, T::Bit, 1);
    add(66, T::Bit, 1);
    add(68, T::Bit, 1);
    add(69, T::Text, 40);
    add(70, T::Text, 40);
    add(78, T::Long);
    add(93, T::Long);
    for (int i = 86; i <= 88; ++i)
        add(i, T::Text, 80);
    add(96, T::Long);
    for (int i = 97; i <= 111; ++i)
        add(i, T::Long);
    return c;
}
} // namespace

const COrderRowBinding::Column* OldOrderBindingDetail::FullColumn(int fullColumn)
{
    if (fullColumn <= 0)
        return nullptr;
    for (const COrderRowBinding::Column& c : COrderRowBinding::Columns())
        if (c.pos[COrderRowBinding::Full] == fullColumn)
            return &c;
    return nullptr;
}

const std::vector<COldOrderBinding::Column>& COldOrderBinding::Columns()
{
    static const std::vector<Column> columns = MakeColumns();
    return columns;
}

COldOrderBinding::COldOrderBinding(CObjOrder& target) : m_target(target) {}

void COldOrderBinding::AfterFetch()
{
    // Each entry points into the target and holds the buffer bound for it. The entries sit in a
    // deque because adding to its end leaves earlier ones in place, so the bound addresses stay
    // valid.
    for (Pending& p : m_pending) {
        if (p.dateTime)
            *p.dateTime = ToOleDateTime(p.ts);
        else if (p.flag)
            *p.flag = p.value != 0;
    }
}

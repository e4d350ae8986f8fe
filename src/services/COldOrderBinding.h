#pragma once
// The row of the past-order searches ("ca_GetOldOrder6", "ca_GetDayOrders"):
// 95 columns bound by position into one CObjOrder. Each column names the
// column of the full order load that fills the same member.
#include "core/COrderRowBinding.h"

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <vector>

class CObjOrder;

class COldOrderBinding {
public:
    using T = COrderRowBinding::ColumnType;
    struct Column {
        short fullColumn; // column of the full order load; 0: read and discarded
        T type;
        short bytes;
    };
    static const std::vector<Column>& Columns();

    explicit COldOrderBinding(CObjOrder& target);

    // Binds the 95 columns in order on a statement with the binders of
    // CDbStmt (BindInt, BindShort, BindBool, BindText, BindTimestamp).
    template <class Stmt>
    void Bind(Stmt& stmt);
    // After each fetch: timestamps into date-times, 32-bit flags into flags.
    void AfterFetch();

private:
    struct Pending {
        SQL_TIMESTAMP_STRUCT ts{};
        int value = 0;
        QDateTime* dateTime = nullptr;
        bool* flag = nullptr;
    };
    CObjOrder& m_target;
    std::deque<Pending> m_pending;
    int m_nDiscard = 0;
};

namespace OldOrderBindingDetail {
const COrderRowBinding::Column* FullColumn(int fullColumn);
}

template <class Stmt>
void COldOrderBinding::Bind(Stmt& stmt)
{
    m_pending.clear();
    COrderFields& t = m_target;
    for (const Column& c : Columns()) {
        const COrderRowBinding::Column* full = OldOrderBindingDetail::FullColumn(c.fullColumn);
        if (!full) {
            stmt.BindInt(&m_nDiscard);
            continue;
        }
        const auto& m = full->member;
        if (const auto* p = std::get_if<int COrderFields::*>(&m)) {
            stmt.BindInt(&(t.**p));
        } else if (const auto* p = std::get_if<short COrderFields::*>(&m)) {
            stmt.BindShort(&(t.**p));
        } else if (const auto* p = std::get_if<bool COrderFields::*>(&m)) {
            if (c.type == T::Bit) {
                stmt.BindBool(&(t.**p));
            } else {
                Pending& x = m_pending.emplace_back();
                x.flag = &(t.**p);
                stmt.BindInt(&x.value);
            }
        } else if (const auto* p = std::get_if<QString COrderFields::*>(&m)) {
            stmt.BindText(&(t.**p), c.bytes);
        } else if (const auto* p = std::get_if<QDateTime COrderFields::*>(&m)) {
            Pending& x = m_pending.emplace_back();
            x.dateTime = &(t.**p);
            stmt.BindTimestamp(&x.ts);
        } else {
            stmt.BindInt(&m_nDiscard);
        }
    }
}

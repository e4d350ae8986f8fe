#pragma once
// The three order rows (full list, changed orders, single order) and the
// binding of one of them into a CObjOrder. Every column is described once in
// Columns(); the statement bindings of each row are made from that table.
#include "core/COrderFields.h"

#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

class CDbStmt;
class CObjOrder;

class COrderRowBinding {
public:
    enum Layout { Full = 0, Changed = 1, Single = 2 };
    enum class ColumnType { Long, Short, Bit, Text, Time };

    // The member a column fills; monostate is the server's refresh time.
    using Member = std::variant<int COrderFields::*, short COrderFields::*, bool COrderFields::*,
                                QString COrderFields::*, QDateTime COrderFields::*, std::monostate>;

    struct Column {
        short pos[3];           // 1-based position in the Full, Changed and Single rows; 0: absent
        ColumnType type;        // as bound in the full and changed rows
        short bytes;            // buffer size in bytes (texts: two per character, zero included)
        ColumnType singleType;  // as bound in the single row
        short singleBytes;
        Member member;
        const char* sqlName;    // column of the orders table ("refresh": the server's clock)

        ColumnType TypeIn(Layout l) const { return l == Single ? singleType : type; }
        short BytesIn(Layout l) const { return l == Single ? singleBytes : bytes; }
    };

    COrderRowBinding(CObjOrder& target, Layout layout);
    ~COrderRowBinding();
    COrderRowBinding(const COrderRowBinding&) = delete;
    COrderRowBinding& operator=(const COrderRowBinding&) = delete;

    // Binds every column of the row, in order, into the target.
    void Bind(CDbStmt& stmt);
    // Binds only the first `count` columns of the row; the texts at the
    // positions in `narrow` take buffers of `narrowBytes` bytes. The caller
    // may bind further columns after them.
    void BindFirst(CDbStmt& stmt, int count, std::initializer_list<int> narrow, short narrowBytes);
    // Fetches the next row and completes it (AfterFetch); false at the end.
    bool Fetch(CDbStmt& stmt);
    // After a fetch: the timestamps into the target's date-times and the
    // refresh time, the 32-bit flag columns into the target's flags.
    void AfterFetch();
    // The refresh-time column of the last row (full and changed rows only).
    const QDateTime& RefreshTime() const { return m_dtRefresh; }

    static const std::vector<Column>& Columns();
    // The columns of a row in their order.
    static std::vector<const Column*> ColumnsOf(Layout layout);
    static int ColumnCount(Layout layout);

private:
    struct Pending;
    CObjOrder& m_target;
    Layout m_layout;
    std::vector<std::unique_ptr<Pending>> m_pending;
    QDateTime m_dtRefresh;
};

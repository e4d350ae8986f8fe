#pragma once
// The columns of a procedure's result row as a table: each entry names the
// member of a plain row type that the column fills, in result order, so that
// a row is described once instead of bound by hand column after column.
//
//     struct tagRiderRow { int nId = 0; QString strName; QDateTime dtJoined; };
//     static const CRowColumns<tagRiderRow> kRiderRow = {
//         Col(&tagRiderRow::nId), Col(&tagRiderRow::strName, 80), Col(&tagRiderRow::dtJoined),
//     };
//
// The binding follows the statement's rules (CDbStmt): a NULL leaves the
// member as it was, a text is cut to its buffer (bytes / 2 - 1 characters).
// A timestamp column fills a QDateTime through ToOleDateTime (ColCTime:
// ToCTime; ColDate: its date at midnight).
#include "core/CDbStmt.h"
#include "core/DateHelpers.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <deque>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

enum class RowColumnKind { Skip, Int, Int64, Short, ShortInt, Bool, Double, Float, Text, Binary, Time, CTime, Date };

template <class Row>
struct CRowColumn {
    using Kind = RowColumnKind;
    using Member = std::variant<std::monostate, int Row::*, qint64 Row::*, short Row::*, bool Row::*, double Row::*,
                                float Row::*, QString Row::*, QByteArray Row::*, QDateTime Row::*>;
    Kind kind = Kind::Skip;
    Member member;
    int size = 1; // bytes of a text or binary buffer; columns left unbound for Skip

    CRowColumn(Kind k, Member m, int n = 1) : kind(k), member(std::move(m)), size(n) {}
    // A column of a base class's member, for a row type that adds members
    // (struct tagRow : COrderFields { int nExtra; }).
    template <class Base, std::enable_if_t<std::is_base_of_v<Base, Row> && !std::is_same_v<Base, Row>, int> = 0>
    CRowColumn(const CRowColumn<Base>& c) : kind(c.kind), size(c.size)
    {
        std::visit(
            [this](auto p) {
                if constexpr (std::is_same_v<decltype(p), std::monostate>)
                    member = p;
                else
                    member = Rebase(p);
            },
            c.member);
    }

private:
    template <class T, class Base>
    static T Row::*Rebase(T Base::*p) { return p; }
};

// Binds a table's columns into one row object and completes the row after
// each fetch (the timestamps into their date-times).
template <class Row>
class CRowColumns {
public:
    using RowType = Row;
    CRowColumns(std::initializer_list<CRowColumn<Row>> columns) : m_columns(columns) {}

    // The bindings of one row object on one statement.
    class Bound {
    public:
        void AfterFetch()
        {
            for (Stamp& s : m_stamps) {
                switch (s.kind) {
                case RowColumnKind::CTime: *s.target = ToCTime(s.ts); break;
                case RowColumnKind::Date: *s.target = QDateTime(ToOleDateTime(s.ts).date(), QTime(0, 0)); break;
                default: *s.target = ToOleDateTime(s.ts); break;
                }
            }
        }

    private:
        friend class CRowColumns;
        struct Stamp {
            QDateTime* target = nullptr;
            SQL_TIMESTAMP_STRUCT ts{};
            RowColumnKind kind = RowColumnKind::Time;
        };
        std::deque<Stamp> m_stamps; // addresses stay while more are added
    };

    // Binds every column, in order, into `row`; the statement then fills it
    // at each fetch, and Bound::AfterFetch completes it.
    void Bind(CDbStmt& st, Row& row, Bound& bound) const
    {
        using K = RowColumnKind;
        for (const CRowColumn<Row>& c : m_columns) {
            switch (c.kind) {
            case K::Skip: st.Skip(c.size); break;
            case K::Int: st.BindInt(&(row.*std::get<int Row::*>(c.member))); break;
            case K::Int64: st.BindInt64(&(row.*std::get<qint64 Row::*>(c.member))); break;
            case K::Short: st.BindShort(&(row.*std::get<short Row::*>(c.member))); break;
            case K::ShortInt: st.BindShort(&(row.*std::get<int Row::*>(c.member))); break;
            case K::Bool: st.BindBool(&(row.*std::get<bool Row::*>(c.member))); break;
            case K::Double: st.BindDouble(&(row.*std::get<double Row::*>(c.member))); break;
            case K::Float: st.BindFloat(&(row.*std::get<float Row::*>(c.member))); break;
            case K::Text: st.BindText(&(row.*std::get<QString Row::*>(c.member)), c.size); break;
            case K::Binary: st.BindBinary(&(row.*std::get<QByteArray Row::*>(c.member)), c.size); break;
            case K::Time:
            case K::CTime:
            case K::Date: {
                auto& s = bound.m_stamps.emplace_back();
                s.target = &(row.*std::get<QDateTime Row::*>(c.member));
                s.kind = c.kind;
                st.BindTimestamp(&s.ts);
                break;
            }
            }
        }
    }

    // The columns of `this` followed by those of `tail`.
    CRowColumns operator+(const CRowColumns& tail) const
    {
        CRowColumns joined = *this;
        joined.m_columns.insert(joined.m_columns.end(), tail.m_columns.begin(), tail.m_columns.end());
        return joined;
    }

    int ColumnCount() const
    {
        int n = 0;
        for (const CRowColumn<Row>& c : m_columns)
            n += c.kind == RowColumnKind::Skip ? c.size : 1;
        return n;
    }

private:
    std::vector<CRowColumn<Row>> m_columns;
};

template <class Row>
CRowColumns(std::initializer_list<CRowColumn<Row>>) -> CRowColumns<Row>;

// The column entries. The member's type chooses the binding; ColShort takes
// a 16-bit column into the low half of an int.
template <class Row>
CRowColumn<Row> Col(int Row::*m) { return {RowColumnKind::Int, m}; }
template <class Row>
CRowColumn<Row> Col(qint64 Row::*m) { return {RowColumnKind::Int64, m}; }
template <class Row>
CRowColumn<Row> Col(short Row::*m) { return {RowColumnKind::Short, m}; }
template <class Row>
CRowColumn<Row> Col(bool Row::*m) { return {RowColumnKind::Bool, m}; }
template <class Row>
CRowColumn<Row> Col(double Row::*m) { return {RowColumnKind::Double, m}; }
template <class Row>
CRowColumn<Row> Col(float Row::*m) { return {RowColumnKind::Float, m}; }
template <class Row>
CRowColumn<Row> Col(QString Row::*m, int bytes) { return {RowColumnKind::Text, m, bytes}; }
template <class Row>
CRowColumn<Row> Col(QByteArray Row::*m, int bytes) { return {RowColumnKind::Binary, m, bytes}; }
template <class Row>
CRowColumn<Row> Col(QDateTime Row::*m) { return {RowColumnKind::Time, m}; }
template <class Row>
CRowColumn<Row> ColCTime(QDateTime Row::*m) { return {RowColumnKind::CTime, m}; }
template <class Row>
CRowColumn<Row> ColDate(QDateTime Row::*m) { return {RowColumnKind::Date, m}; }
template <class Row>
CRowColumn<Row> ColShort(int Row::*m) { return {RowColumnKind::ShortInt, m}; }
// Columns the row does not keep.
template <class Row>
CRowColumn<Row> ColSkip(int columns = 1) { return {RowColumnKind::Skip, std::monostate(), columns}; }

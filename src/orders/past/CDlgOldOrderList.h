#pragma once
// The past-order search window: the orders of up to 91 days, filtered by
// vehicle, state, payment, sharing, company, areas and one keyword, from the
// main database or the backup database of past orders. The window owns a
// copy of every order its grid shows.
#include "services/CPastOrderService.h"
#include "core/CDbConfig.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <array>
#include "platform/COpener.h"
#include <functional>
#include <map>
#include <memory>

class CDlgOrderNew;
class CObjOrder;
class CPloverApp;
class CPloverDoc;
class CReportColumn;
class CReportControl;
class CReportRecord;
class CRecordOldOrderlist;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;

class CDlgOldOrderList : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1241;
    static constexpr int kMaxRangeDays = 91;
    static constexpr int kColumnCount = 39;
    // Row menu commands.
    enum { CmdKindRider = 204, CmdUnkindRider = 205, CmdRiderStop = 32823, CmdOrderLog = 32925 };

    explicit CDlgOldOrderList(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgOldOrderList() override;

    void OnInitDialog();
    void FillCompanyCombo();
    void OnSearch();
    void OnExcel();
    void OnKeywordKindChanged();
    void OnRowRightClick(CReportRecord* record, const QPoint& globalPos);
    // 204/205: the 10-day check, then the kind window for the order's rider.
    void OnKindRider(int riderID, bool kind);
    void OnRowDoubleClick(CReportRecord* record, int itemIndex);
    void SaveColumnState();
    void LoadColumnState();
    void ClearOrders();

    // Controls to members (true) or members to controls (false).
    void DoDataExchange(bool save);

    // What the search asks for, from the members.
    CPastOrderService::tagSearch SearchFilter() const;
    // ParseMoney of the keyword; -1 when that is 0 and the text is not "0".
    static int KeywordNumber(const QString& text);
    static bool RangeTooLong(const QDate& start, const QDate& end);
    // yyyymmdd of the received time less 4 h 0 min 10 s.
    static int BusinessDay(const QDateTime& received);
    // Whether an order read from the server stays whole for this operator.
    static bool KeepsWhole(const CObjOrder& order, const CPloverApp& app, const CPloverDoc* doc);
    // Blanks what another company's order may not show.
    static void MaskOrder(CObjOrder& order);
    // The backup database: "DATABASE"/"BackupServer", "BackupPort",
    // "BackupDatabase" (or CORVANTIS_BACKUP_DB_HOST, _PORT, _NAME); each
    // unset value is the main connection's.
    static CDbConfig BackupConfig(const CDbConfig& main);

    struct Totals {
        int count = 0, totalFares = 0, customerFares = 0, consignFees = 0, extraCharges = 0, discounts = 0;
        int creditFares = 0, cashFares = 0;
        void Add(const CObjOrder& o);
        QString StatusLine() const;
    };

    // filter members
    QDate m_dtStart, m_dtEnd;
    std::array<int, 6> m_nCar{};
    std::array<int, 9> m_nState{}; // 접수 종료 예약 취소 진행 배차 대기 픽업 문의 (control order)
    std::array<int, 6> m_nPay{};
    int m_nShare = 3;
    int m_nKeywordKind = 0;
    QString m_strStartArea, m_strDestArea, m_strKeyword;
    int m_nCompanyFilter = 0;

    std::map<int, std::unique_ptr<CObjOrder>> m_mapOrder;
    Totals m_totals;
    std::unique_ptr<CRecordOldOrderlist> m_pTotalsRecord;

    // Openers that tests replace: the order window pool, the popup menu.
    std::function<CDlgOrderNew*()> m_fnTakeOrderWindow;
    // Brings the window that shows the order to the front; false when none does.
    std::function<bool(int orderID)> m_fnBringOrderToFront;
    std::function<int(QMenu& menu, const QPoint& globalPos)> m_fnRunMenu;
    // "기사사용제한": blocks the order's rider (unset: the item stays disabled).
    static COpener<void(QWidget* parent, const CObjOrder& order)> s_fnRiderStop;

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_pGrid; }
    bool IsInitialised() const { return m_bInitialised; }

protected:
    void accept() override {}
    void reject() override { hide(); }

private:
    void BuildControls();
    void InitColumns();
    void InitCombos();
    QCheckBox* Check(int id) const;
    bool FetchRows(const CPastOrderService::tagSearch& filter, bool backup);
    void AddOrder(const CObjOrder& read);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CReportControl* m_pGrid = nullptr;
    QDateEdit* m_pStart = nullptr;
    QDateEdit* m_pEnd = nullptr;
    QComboBox* m_pShare = nullptr;
    QComboBox* m_pCompany = nullptr;
    QComboBox* m_pKeywordKind = nullptr;
    QLineEdit* m_pStatus = nullptr;
    bool m_bInitialised = false;
};

#pragma once
// The per-rider order report of the riders section (page 234): the riders of
// a company at the left; a double click lists the rider's orders of the
// ribbon's period at the right, closed by a totals row by payment group.
// While its section shows it, the frame routes the ribbon's commands here.
#include "controls/IPageCommands.h"
#include "services/RiderReportRows.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <vector>

class CMainFrame;
class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;

class CTabRiderReport : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    enum { PageId = 234, IDC_RIDER_LIST = 990, IDC_ORDER_LIST = 991 };
    enum Command { ID_EXCEL = 32773, ID_FILTER_EDIT = 149, ID_PERIOD_COMPANY = 674, ID_LOAD = 974 };

    // Counts and sums of a rider's orders by payment group: kinds 0 and 1
    // cash, 2, 3 and 5 credit, 4 collection; every order counts in the total.
    struct Totals {
        qint64 creditCount = 0, creditSum = 0;
        qint64 cashCount = 0, cashSum = 0;
        qint64 collectCount = 0, collectSum = 0;
        qint64 cardCount = 0, cardSum = 0;
        qint64 count = 0, amount = 0, fee = 0;
    };
    static Totals Sum(const std::vector<tagRiderOrderRow>& orders);
    // The texts of the totals row, credit count first, the card count and
    // sum last.
    static QStringList TotalsTexts(const Totals& t);
    // 2021-04-20 → 20210420.
    static int DayNumber(const QDate& day);

    CTabRiderReport(CPloverApp& app, CMainFrame* frame, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void LoadRiders();
    void LoadRiderOrders(int riderID);
    void OnRiderDblClick(CReportRecord* record, CReportColumn* column);
    // "조 회" (974): the orders of the rider chosen in the list, or a word
    // that none is chosen.
    void OnLoad();
    void OnSearchTextChanged(const QString& text);
    void OnCompanyChanged();
    // The order list to a workbook: nothing (0) without the Excel right.
    int OnExcel();

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* RiderList() const { return m_wndRiderList; }
    CReportControl* OrderList() const { return m_wndOrderList; }
    // The period when the frame has no ribbon pickers (tests).
    QDate m_dtFrom = QDate::currentDate();
    QDate m_dtTo = QDate::currentDate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Company of the rider list: combo 674's with the special login, else
    // the logged-in company.
    int ListCompany() const;
    void ReadPeriod();

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_wndRiderList = nullptr;
    CReportControl* m_wndOrderList = nullptr;
};

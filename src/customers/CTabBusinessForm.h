#pragma once
// A page of the salesman section: the company's salesmen on the left and
// the page's data for the salesman clicked there on the right, loaded by a
// double click or the ribbon's "조 회". Page 248 is the settlement per
// salesman (its money only for an operator who may see it), 257 the orders
// of the salesman's customers over the ribbon's period, 258 the salesman's
// customers; the last two remember their data grid's layout. Registering
// and changing salesmen takes the settlement right. While its section shows
// it, the frame routes the ribbon's commands here first.
#include "controls/IPageCommands.h"
#include "document/CChangeHub.h"

#include "platform/CImageList.h"

#include <QDate>
#include <QIcon>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class CCustomerRowFollower;
class CMainFrame;
class CPloverApp;
class CReportControl;
class CReportRecord;
class QDateTimeEdit;
class QDialog;

class CTabBusinessForm : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    enum Page { PageSettlement = 248, PageOrders = 257, PageCustomers = 258 };
    enum Command { ID_NEW_SALESMAN = 1437, ID_SALESMEN = 286, ID_LOAD = 974 };
    enum { IDD = 3004, IDC_SALESMEN = 990, IDC_DATA = 991 };
    static constexpr int kListWidth = 400;
    static constexpr int kDataLeft = 405;

    CTabBusinessForm(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabBusinessForm() override;

    // The two grids' set-up, then the salesman list; the data grid stays
    // empty until asked.
    void OnInitialUpdate();
    void LoadSalesmen();
    // Page 248: the chosen salesman's settlement over the ribbon's period.
    void LoadSettlement();
    // Page 257: the orders the chosen salesman's customers placed over the
    // ribbon's period.
    void LoadOrders();
    // Page 258: the chosen salesman's customers (the ribbon's dates are not read).
    void LoadCustomers();
    // The page's loader.
    void LoadData();

    // The data grid's remembered layout (pages 257 and 258; the others keep
    // none): read at set-up, written when the page goes.
    void LoadLayout();
    void SaveLayout();
    // "TabBusinessOrder", "TabBusinessCustomer"; empty for the other pages.
    static QString LayoutSection(int pageId);

    void OnSalesmanClick(CReportRecord* record);
    void OnSalesmanDblClick(CReportRecord* record);
    void OnLoad();
    void OnNewSalesman();
    void OnSalesmen();

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    // The period of the section tab's date pickers 700 and 701 (today
    // without the frame).
    QDate FirstDay() const;
    QDate LastDay() const;
    QDateTimeEdit* RibbonDate(int id) const;

    CReportControl* SalesmanGrid() const { return m_pSalesmen; }
    CReportControl* DataGrid() const { return m_pData; }

    int m_nPageID = 0;
    int m_nSalesmanID = 0;
    int m_nFee = 0;
    int m_nFeeKind = 0;
    // Runs the salesman dialogs modally (tests answer in their place).
    std::function<int(QDialog&)> m_fnRunDialog;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int RunDialog(QDialog& dlg);
    // Whether the operator registers and changes salesmen; tells one who
    // does not.
    bool MayKeepSalesmen() const;
    void PlaceGrids();
    void SetUpOrderColumns();
    void SetUpCustomerColumns();

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_pSalesmen = nullptr;
    CReportControl* m_pData = nullptr;
    // The icons the data grid's cells show.
    CImageList m_imageList;
    QVector<QIcon> m_icons;
    bool m_bSetUp = false;
    // A salesman saved or deleted anywhere: the list is read again.
    CSubscription m_subSalesmen;
    // Page 258: the customer rows follow customers saved or deleted elsewhere.
    std::unique_ptr<CCustomerRowFollower> m_pFollower;
};

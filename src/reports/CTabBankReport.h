#pragma once
// The head office's page of its companies' charge money: the companies with
// their balances (grid 990) and the ledger of the company picked there
// (grid 991), with kind filters of its own.
#include "controls/IPageCommands.h"

#include <QIcon>
#include <QVector>
#include <QWidget>

#include <array>

class CMainFrame;
class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;

class CTabBankReport : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    CTabBankReport(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void LoadCompanies();
    void LoadLedger(int company);

    void OnCompanyClick(CReportRecord* record);
    void OnCompanyDblClk(CReportRecord* record);
    void OnQuery();
    void OnKindFilter(int id);
    void OnSelectAllKinds();
    void OnExcel();

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* m_wndCompanies = nullptr;
    CReportControl* m_wndLedger = nullptr;
    std::array<bool, 8> m_bKindFilter{true, true, true, true, true, true, true, true};
    int m_nCompany = 0;
    // The rows written by the last export (-1: no workbook).
    int m_nLastExport = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool AllKinds() const;

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    QVector<QIcon> m_icons;
};

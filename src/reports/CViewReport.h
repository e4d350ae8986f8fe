#pragma once
// The report section (ribbon tab 269): settlements, past orders, sharing
// logs, the SMS log and card payments.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

class CViewReport : public CSectionView {
    Q_OBJECT
public:
    CViewReport(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

protected:
    // The card approvals reload each time their tab is selected; the pages
    // that settle one company at a time take the operator's company when
    // the company box shows all of them.
    void OnTabChanged(int pageId, QWidget* page) override;

private:
    CPloverApp& m_app;
    CMainFrame* m_pFrame = nullptr;
};

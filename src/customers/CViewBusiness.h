#pragma once
// The salesman section (ribbon tab 1436), for every operator: pages of
// CTabBusinessForm, each with its own salesman list and chosen salesman.
// Selecting the settlement page reloads its salesman list.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

class CViewBusiness : public CSectionView {
    Q_OBJECT
public:
    CViewBusiness(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

    // Selects the first page.
    void OnInitialUpdate();

protected:
    void OnTabChanged(int pageId, QWidget* page) override;
};

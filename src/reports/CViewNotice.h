#pragma once
// The notice section (ribbon tab 267): notice boards and survey results,
// which pages by the logged-in company.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

class CViewNotice : public CSectionView {
    Q_OBJECT
public:
    CViewNotice(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

protected:
    // Every tab change reloads the notice page shown.
    void OnTabChanged(int pageId, QWidget* page) override;
};

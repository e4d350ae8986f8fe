#pragma once
// The SMS section (ribbon tab 272): saved phrases, the send log and the
// refusal list. A tab change shows the ribbon groups of the page.
#include "controls/CSectionView.h"

class CMainFrame;
class CPloverApp;

class CViewSms : public CSectionView {
    Q_OBJECT
public:
    CViewSms(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

protected:
    void OnTabChanged(int pageId, QWidget* page) override;

private:
    CMainFrame* m_pFrame;
};

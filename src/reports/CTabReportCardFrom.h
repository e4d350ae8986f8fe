#pragma once
// Page 284 of the report section: the company's card approvals (grid 990,
// 400 pixels wide) beside the card-transaction site (browser 32900). The
// section reloads the grid every time the page's tab is selected; the
// report tab's commands do not reach it.
#include <QIcon>
#include <QVector>
#include <QWidget>

class CMainFrame;
class CPloverApp;
class CReportControl;

class CTabReportCardFrom : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 284;
    static constexpr int kGridId = 990;
    static constexpr int kGridWidth = 400;
    static constexpr int kGap = 5;

    CTabReportCardFrom(CPloverApp& app, CMainFrame* frame, QWidget* parent = nullptr);
    ~CTabReportCardFrom() override;

    void OnInitialUpdate();
    void LoadCardList();
    void OnSize(int cx, int cy);

    CReportControl* GetReportCtrl() const { return m_wndReport; }

    QWidget* m_pBrowser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_wndReport = nullptr;
    QVector<QIcon> m_icons;
};

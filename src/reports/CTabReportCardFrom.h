#pragma once
// Page 284 of the report section: the company's card approvals (grid 990,
// at least 400 pixels wide, as wide as its columns) beside the
// card-transaction site (browser 32900). The section reloads the grid every
// time the page's tab is selected; the report tab's commands do not reach
// it, and while it is shown the tab's period and company are greyed with
// their commands and say why.
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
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
    // The report tab's 조회, 엑셀 출력 and 인쇄 미리 보기.
    static constexpr int kCmdSearch = 974;
    static constexpr int kCmdExcel = 32773;
    static constexpr int kCmdPrintPreview = 57609;

    CTabReportCardFrom(CPloverApp& app, CMainFrame* frame, QWidget* parent = nullptr);
    ~CTabReportCardFrom() override;

    void OnInitialUpdate();
    void LoadCardList();
    void OnSize(int cx, int cy);

    CReportControl* GetReportCtrl() const { return m_wndReport; }
    // The grid's width on a page `cx` wide.
    int GridWidth(int cx) const;
    // What the report tab's inputs and commands say while the page is shown.
    static QString UnusedInputsNote();

    QWidget* m_pBrowser = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Greys the report tab's period and company (which the page does not
    // read) and tells why on them and on the commands; gives them back.
    void ShowReportInputsUnused(bool unused);
    QList<QPair<QPointer<QObject>, QString>> m_greyed; // with their tips before

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    CReportControl* m_wndReport = nullptr;
    QVector<QIcon> m_icons;
};

#pragma once
// Address search: asks the web address services for the search text, shows
// the candidates in two grids beside the address map and gives the opener
// the picked address and position. Modal; Enter never ends it by itself.
#include "core/CAddressService.h"

#include <QDialog>
#include <functional>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class CHtmlMapView;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgPOIList : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1392;
    static constexpr int kOldGridId = 990;
    static constexpr int kNewGridId = 991;

    explicit CDlgPOIList(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgPOIList() override;

    // in
    QString m_strSearch;
    int m_nSearchMode = 0;
    // in and out
    int m_nX = 0;
    int m_nY = 0;
    QString m_strProvince;
    QString m_strDistrict;
    // out
    QString m_strAddress;
    QString m_strSubAddress;
    QString m_strDong;
    QString m_strOldDong;
    QString m_strMapAddress;
    // paging row
    int m_nPage = 1;
    int m_nPageGroup = 0;
    int m_nPageCount = 0;

    CHtmlMapView* m_pMapView = nullptr;

    void OnInitDialog();
    void Search();
    void SetupColumns();
    void SearchKakaoAddress(const QString& query);
    void SearchKakaoKeyword(const QString& query);
    void SearchNaverMap(const QString& query, const QString& = QString(), const QString& = QString());

    // The address page with its start position ("" for an unknown region).
    QString StartPageUrl() const;
    // "lat=..&lng=.." of a region's centre; empty outside 1 to 14.
    static QString RegionCentreQuery(int region);

    // Handlers.
    void OnSearchClicked();
    void OnModeClicked(int mode);
    void OnPageClicked(int k); // 1 to 5
    void OnPrevPages();
    void OnNextPages();
    void OnRowClicked(CReportControl* grid, CReportRecord* record);
    void OnRowDblClicked(CReportControl* grid, CReportRecord* record);
    void OnGridEnter(CReportControl* grid);
    // 현위치 주소; done runs once the address is known (or the lookup ended).
    void ShowMapAddress(std::function<void()> done = {});
    void OnRegisterMapPosition();
    void TakeOk();

    CReportControl* OldGrid() const { return m_pOldGrid; }
    CReportControl* NewGrid() const { return m_pNewGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QLineEdit* MapAddressEdit() const { return m_pMapAddress; }
    QLabel* SearchLabel() const { return m_pLabel; }
    QPushButton* PageButton(int k) const { return m_pPage[k - 1]; }
    QPushButton* PrevButton() const { return m_pPrev; }
    QPushButton* NextButton() const { return m_pNext; }
    bool IsLookingUp() const { return m_bLookingUp; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readControls();
    void writeControls();
    void Fill(const CPoiResult& result);
    // Tells a search that could not ask the service, or whose answer was not
    // valid; an answer without rows is told by TellNoRows.
    void TellFailure(const QString& error, bool badAnswer, const QString& unreachable);
    // An answer without rows for a typed text: says so, back to the text.
    void TellNoRows();
    void ShowPageCaptions();

    CPloverApp& m_app;
    CReportControl* m_pOldGrid = nullptr;
    CReportControl* m_pNewGrid = nullptr;
    QButtonGroup* m_pModes = nullptr;
    QLabel* m_pLabel = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QLineEdit* m_pMapAddress = nullptr;
    QPushButton* m_pPage[5] = {};
    QPushButton* m_pPrev = nullptr;
    QPushButton* m_pNext = nullptr;
    bool m_bLookingUp = false;
};

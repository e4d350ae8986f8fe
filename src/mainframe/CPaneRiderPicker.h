#pragma once
// What the two rider panes share: the period, the rider picked by number or
// name through the search popup (or handed over by SetRider), the grid and
// the search, query and Excel buttons. Each pane adds its own query.
#include "controls/IPopupPickedNotify.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <QWidget>

class CAutoFind;
class CPloverApp;
class CReportControl;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CPaneRiderPicker : public QWidget, public IPopupPickedNotify {
    Q_OBJECT
public:
    enum {
        IDC_FROM = 703, IDC_TO = 704, IDC_RIDER_NO = 903, IDC_RIDER_NAME = 901, IDC_SEARCH = 478,
        IDC_QUERY = 432, IDC_EXCEL = 430, IDC_GRID = 990,
    };
    ~CPaneRiderPicker() override;

    // Stores the rider; a nonzero key also fills number and name and loads.
    void SetRider(int riderKey);
    void LoadRiderInfo();
    void OnRiderSearch();
    // The popup's pick (UM_POPUP_PICKED).
    long OnPopupPicked(int wParam, int lParam) override;
    void OnRiderPicked();
    // The popup's place for the edit searched from (its rectangle on screen).
    static QRect PopupRect(const QRect& editOnScreen);

    void readControls();
    void writeControls();

    int m_nRiderKey = 0;
    int m_nRiderNo = 0;
    QString m_strRiderName;
    int m_nSearchField = 0; // 0 none, 1 사 번, 2 이 름
    CAutoFind* m_wndFind = nullptr;

    CReportControl* Grid() const { return m_wndReport; }
    QDateEdit* FromDate() const { return m_dateFrom; }
    QDateEdit* ToDate() const { return m_dateTo; }
    QLineEdit* RiderNoEdit() const { return m_editRiderNo; }
    QLineEdit* RiderNameEdit() const { return m_editRiderName; }
    QPushButton* ExcelButton() const { return m_btnExcel; }
    QPushButton* SearchButton() const { return m_btnSearch; }
    // The first day of the month of a day.
    static QDate MonthStart(const QDate& day) { return QDate(day.year(), day.month(), 1); }

protected:
    CPaneRiderPicker(CPloverApp& app, int dialogId, QWidget* parent);
    // Builds the shared controls; dialog units are turned into pixels.
    void CreateControls(const QString& searchCaption, const QRect& searchDlu, bool searchIsDefault);
    void SetGridDlu(const QRect& dlu);
    static QRect Dlu(int x, int y, int w, int h);
    // The pane's query ("조 회").
    virtual void Load() = 0;
    // Enter in an edit of the pane, before the default button: true when handled.
    virtual bool OnEnter(QObject* watched);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    CPloverApp& m_app;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QLineEdit* m_editRiderNo = nullptr;
    QLineEdit* m_editRiderName = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QPushButton* m_btnQuery = nullptr;
    QPushButton* m_btnExcel = nullptr;
    QPushButton* m_btnDefault = nullptr;
    CReportControl* m_wndReport = nullptr;
};

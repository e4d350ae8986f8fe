#pragma once
// The day history lookup: one company of the group, one day and a condition
// (phone, name, start, destination, rider number or name) find that day's
// orders; a click on an order shows its change log.
#include "controls/IACEditNotify.h"
#include "controls/IPopupPickedNotify.h"

#include <QDate>
#include <QDialog>
#include <QHash>

class CACEdit;
class CAutoFind;
class CPloverApp;
class CReportControl;
class CReportRecord;
class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QMenu;
class QToolButton;

class CDlgOList : public QDialog, public IACEditNotify, public IPopupPickedNotify {
    Q_OBJECT
public:
    static constexpr int IDD = 1242;
    enum Condition { ByPhone = 0, ByName, ByStart, ByDest, ByRiderNumber, ByRiderName };

    explicit CDlgOList(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgOList() override;

    // The day shown when the window opens: the current time less 7 hours.
    static QDate StartDay(const QDateTime& now);

    void OnInitDialog(const QDateTime& now = QDateTime::currentDateTime());
    void OnSearch();
    void OnCompanyMenu();
    void SelectCompany(int companyID);
    // Fills the order grid with the chosen company's orders of the chosen
    // day for the current condition: the customer or rider `key` picked in
    // the search popup, or the start or destination text ("ca_GetDayOrders").
    void LoadDayOrders(int key, const QString& text);
    void OnOrderClick(CReportRecord* record);
    long OnACEditNotify(int nCode, int nCtrlId) override;
    long OnPopupPicked(int wParam, int lParam) override;

    int Day() const; // yyyymmdd of the date picker
    int m_nCondition = ByPhone;
    int m_nCompanyID = 0;
    QString m_strCompany;

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* OrderGrid() const { return m_pOrders; }
    CReportControl* LogGrid() const { return m_pLog; }
    CAutoFind* Popup() const { return m_pPopup; }
    CACEdit* CompanyEdit() const { return m_pCompanyEdit; }
    // The company menu before it is shown (tests read it).
    void BuildCompanyMenu(QMenu& menu) const;

protected:
    void accept() override {}

private:
    void ReadControls();
    void ShowPopup(int found);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CACEdit* m_pCompanyEdit = nullptr;
    QToolButton* m_pMenuButton = nullptr;
    QDateEdit* m_pDay = nullptr;
    QButtonGroup* m_pConditions = nullptr;
    QLineEdit* m_pText = nullptr;
    CReportControl* m_pOrders = nullptr;
    CReportControl* m_pLog = nullptr;
    CAutoFind* m_pPopup = nullptr;
};

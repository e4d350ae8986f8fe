#pragma once
// "수신목록": the received calls of a day, stored on the server and added
// live while the program runs; a double click opens an order window for a
// call. The main frame keeps one, hidden, for the whole run; closing hides it.
#include "mainframe/ICallList.h"

#include <QDate>
#include <QDialog>
#include <QIcon>
#include <QVector>
#include <functional>

class CDlgCallCount;
class CDlgOrderNew;
class COrderWindowPool;
class CPloverApp;
class CRecordReportCTI;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class CDlgCallList : public QDialog, public ICallList {
    Q_OBJECT
public:
    static constexpr int IDD = 1475;
    // Grid columns by position.
    enum Column { ColTime, ColLine, ColExtension, ColPhone, ColCustomer, ColDept, ColContact, ColClient };

    CDlgCallList(CPloverApp& app, COrderWindowPool* pool, QWidget* parent = nullptr);

    void LoadCallList() override;
    void AddCallRow(const QString& time, const QString& customer, const QString& phone, const QString& cti,
                    const QString& extension) override;
    void OnToggleAllCalls();
    void OnToggleJustSave();
    void OnFilterChange();
    void OnCallCount();
    void OnDblClickRow(CReportRecord* record);

    int m_nAllCalls = 0;   // "전체콜"
    int m_nJustSave = 0;   // "접수창 안 띄움"
    // Runs the call counts modally; tests answer in its place.
    std::function<int(CDlgCallCount&)> m_fnRunCallCount;
    // Told when the window shows or hides (the board checks its button).
    std::function<void(bool shown)> m_fnShownChanged;

    CReportControl* Grid() const { return m_grid; }
    QDateEdit* DayPicker() const { return m_dtpDay; }
    QCheckBox* AllCallsCheck() const { return m_chkAllCalls; }
    QCheckBox* JustSaveCheck() const { return m_chkJustSave; }
    QLineEdit* FilterEdit() const { return m_editFilter; }

    void accept() override; // Enter searches

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OpenStoredCall(CDlgOrderNew& w, const CRecordReportCTI& row);
    CPloverApp& m_app;
    COrderWindowPool* m_pPool = nullptr;
    QWidget* m_bar = nullptr;
    QDateEdit* m_dtpDay = nullptr;
    QCheckBox* m_chkJustSave = nullptr;
    QCheckBox* m_chkAllCalls = nullptr;
    QLineEdit* m_editFilter = nullptr;
    QPushButton* m_btnSearch = nullptr;
    QPushButton* m_btnCallCount = nullptr;
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons; // the application's 16x16 images
};

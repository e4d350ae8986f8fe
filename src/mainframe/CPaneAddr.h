#pragma once
// "연락처": the company's address book kept on the server, with a search box
// that narrows the grid while typing, add, edit (double click) and delete.
#include <QIcon>
#include <QVector>
#include <QWidget>

#include <functional>

class CDlgAddr;
class CPloverApp;
class CRecordAddr;
class CReportControl;
class CReportRecord;
class QAction;
class QLineEdit;
class QToolBar;

class CPaneAddr : public QWidget {
    Q_OBJECT
public:
    enum { IDD = 1186, IDC_SEARCH = 791, CmdShowCompany = 599, CmdAdd = 340, CmdDelete = 341 };

    explicit CPaneAddr(CPloverApp& app, QWidget* parent = nullptr);
    ~CPaneAddr() override;

    // Columns, the stored grid layout, then the list.
    void OnInitialUpdate();
    void LoadAddresses();
    void OnSearchChanged(const QString& text);
    void OnShowCompany();
    void OnAddAddress();
    void OnEditAddress(CReportRecord* record);
    void OnDeleteAddress();

    // Runs the entry dialog; true on OK. Tests answer it.
    std::function<bool(CDlgAddr&)> m_fnRunDialog;

    int m_nAddrKind = 1;
    CReportControl* Grid() const { return m_wndReport; }
    QLineEdit* SearchEdit() const { return m_editSearch; }
    QAction* Command(int id) const;

private:
    int Save(int id, const CDlgAddr& dlg, const QString& phone);

    CPloverApp& m_app;
    QToolBar* m_wndToolBar = nullptr;
    QLineEdit* m_editSearch = nullptr;
    CReportControl* m_wndReport = nullptr;
    QAction* m_actCompany = nullptr;
    QAction* m_actAdd = nullptr;
    QAction* m_actDelete = nullptr;
};

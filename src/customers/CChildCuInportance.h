#pragma once
// The order window's important-places page: the places of the order's
// customer, its department or its business client, a text search over the
// list, and a menu that moves a place into the order or registers it as a
// customer. A double-click opens the place in CDlgCuInporAdd.
// Enter and Escape never close it.
#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>

#include <functional>

class CPloverApp;
class CRecordCuInportance;
class CReportControl;
class CReportRecord;
class IImportantPlaceOwner;
class QLineEdit;
class QMenu;

class CChildCuInportance : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1372, IDC_OWN = 1113, IDC_DEPT = 1114, IDC_BIZ = 1115, IDC_SEARCH = 953, IDC_GRID = 990,
        ID_MOVE_START = 90001, ID_MOVE_DEST = 90002, ID_REGISTER = 90003,
    };

    CChildCuInportance(CPloverApp& app, IImportantPlaceOwner* owner, QWidget* parent = nullptr);
    ~CChildCuInportance() override;

    // Set by the order window before each load.
    int m_nCustomerID = 0;
    int m_nBizID = 0;
    QString m_strCustomerName;
    int m_nFilter = 2; // 0 개인, 1 부서, 2 거래처
    QString m_strSearch;

    void OnInitDialog();
    void readControls();
    void writeControls();

    // The places read again; with no customer the list stays empty.
    void LoadPlaces();
    // Enter in the search edit: the rows without the text are hidden.
    void OnSearchEnter();
    void OnRowRClicked(CReportRecord* pRecord, const QPoint& globalPos);
    void OnRowDblClicked(CReportRecord* pRecord);
    // A command of the row's menu.
    void OnMenuCommand(int command, const CRecordCuInportance& row);

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_pGrid; }

    // Runs the row's menu and returns the command chosen (0: none); tests
    // answer in its place.
    std::function<int(QMenu&, const QPoint&)> m_fnRunMenu;
    // Runs the place dialog modally; tests answer in its place.
    std::function<int(QDialog&)> m_pfnRunModal;

    void accept() override {}
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPloverApp& m_app;
    IImportantPlaceOwner* m_pOwner;
    QHash<int, QWidget*> m_controls;
    QLineEdit* m_editSearch = nullptr;
    CReportControl* m_pGrid = nullptr;
};

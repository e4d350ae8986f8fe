#pragma once
// The dispatch status window "배차 현황" (dialog 1201): the board of rider
// cells with filters for attendance, vehicle, rider group and company, the
// server's sort, the lines per cell and "완료건 보기". Modeless; the frame
// keeps up to ten in a pool (m_bInUse) and sends every rider-order and rider
// change to each. The riders' order lists are the document's: the window
// only reads them and leaves completed orders out of what it shows.
#include <QDialog>
#include <QHash>

#include <functional>

class CObjRider;
class CObjRiderOrder;
class CPloverApp;
class CPloverDoc;
class CViewBaecha;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class CDlgBaecha : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool m_bInUse MEMBER m_bInUse)
public:
    enum {
        IDD = 1201,
        IDC_BOARD = 10001,
        IDC_ALL = 1086,
        IDC_ON_DUTY = 1087,
        IDC_OFF_DUTY = 1088,
        IDC_SORT_NO = 1100,
        IDC_SORT_COUNT = 1101,
        IDC_SORT_AMOUNT = 1102,
        IDC_LINES = 777,
        IDC_SEARCH = 432,
        IDC_GROUP = 635,
        IDC_CARTYPE = 682,
        IDC_COMPANY = 615,
        IDC_SHOW_COMPLETED = 2004,
    };
    static constexpr int kBoardTop = 70;
    static constexpr int kBoardMargin = 5;

    explicit CDlgBaecha(CPloverDoc& doc, QWidget* parent = nullptr);
    ~CDlgBaecha() override;

    // The filter of one search, as the controls hold it.
    struct Filter {
        int nAttendance = 0; // 0 all, 1 on duty, 2 off duty
        int nCarType = -1;   // -1 every vehicle
        int nGroupID = 0;    // 0 every group
        int nCompanyID = 0;  // 0 every company
    };
    // Whether a rider of the server's list gets a cell.
    static bool Passes(const CObjRider& rider, const Filter& filter);
    // The texts of the vehicle box; entry i is vehicle code i - 1.
    static QStringList CarTypeTexts();

    void OnInitDialog();
    void DoDataExchange(bool save);
    void LoadRiderGroups();
    void FillCompanies();
    void LoadRiders();
    void OnBnClickedSearch();
    // The document's store fills the riders' lists again from the orders.
    void RebuildRiderOrders();
    void OnLinesChanged();
    void OnShowCompletedChanged();
    // UM_RIDER_ORDERS_CHANGED and UM_RIDER_CHANGED.
    qintptr OnRiderOrdersChanged(int riderID, CObjRiderOrder* list);
    qintptr OnRiderChanged(int riderID);

    CViewBaecha* View() const { return m_pView; }
    // The cell of a rider, -1 without one.
    int CellOf(int riderID) const { return m_mapCell.value(riderID, -1); }
    QComboBox* GroupBox() const { return m_pGroup; }
    QComboBox* CarTypeBox() const { return m_pCarType; }
    QComboBox* CompanyBox() const { return m_pCompany; }
    QCheckBox* ShowCompletedBox() const { return m_pShowCompleted; }
    QSpinBox* LinesBox() const { return m_pLines; }
    QButtonGroup* AttendanceButtons() const { return m_pAttendance; }
    QButtonGroup* SortButtons() const { return m_pSort; }
    QPushButton* SearchButton() const { return m_pSearch; }

    int m_nAttendance = 0;
    int m_nLines = 5;
    int m_nSort = 0;
    int m_bShowCompleted = 0;
    bool m_bInUse = false;
    // Set by the frame: clears the check of its command when the window closes.
    std::function<void()> m_fnClosed;
    // A rider cell's double click: the rider's current orders (CDlgRiderBaecha,
    // modal). Tests may answer in its place.
    std::function<void(int riderID)> m_fnOpenRiderOrders;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceBoard();
    void OpenRiderOrders(int riderID);
    void Close();

    CPloverDoc& m_doc;
    CPloverApp& m_app;
    CViewBaecha* m_pView = nullptr;
    QWidget* m_pFilters = nullptr;
    QHash<int, int> m_mapCell; // rider id -> cell index
    QButtonGroup* m_pAttendance = nullptr;
    QButtonGroup* m_pSort = nullptr;
    QSpinBox* m_pLines = nullptr;
    QPushButton* m_pSearch = nullptr;
    QComboBox* m_pGroup = nullptr;
    QComboBox* m_pCarType = nullptr;
    QComboBox* m_pCompany = nullptr;
    QCheckBox* m_pShowCompleted = nullptr;
    bool m_bInitialised = false;
};

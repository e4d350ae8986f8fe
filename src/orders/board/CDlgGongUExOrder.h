#pragma once
// The tool window "공유 배차": the orders shared into the logged-in company's
// network, reloaded every 10 seconds while it is shown, narrowed to all, own
// or other companies and to one vehicle kind. "개별배차" on a row opens the
// dispatch dialog for that order. Each row owns its copy of the order.
#include "services/CSharingService.h"

#include <QDialog>
#include <QPoint>
#include <array>
#include <functional>

class CPloverDoc;
class CReportControl;
class CReportRecord;
class CRecordExGongU;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class CDlgGongUExOrder : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1231;
    static constexpr int kTimerReload = 100;
    static constexpr int kReloadInterval_ms = 10000;
    enum {
        IDC_ALL = 1113, IDC_OWN = 1122, IDC_OTHER = 1123, IDC_CAR = 608, IDC_QUERY = 432, IDC_GRID = 695,
        IDC_COUNT_FIRST = 1154, ID_INDIVIDUAL_DISPATCH = 1146
    };
    // Rows counted by state: received (0-2), running (3-5), completed (6),
    // cancelled (7).
    struct Counts {
        int received = 0, running = 0, completed = 0, cancelled = 0;
        int Total() const { return received + running + completed; }
    };

    explicit CDlgGongUExOrder(CPloverDoc& doc, QWidget* parent = nullptr);
    ~CDlgGongUExOrder() override;

    void OnInitDialog();
    // Reads the controls and rebuilds the list; the reload timer is stopped
    // meanwhile, so reloads never overlap.
    void LoadSharedOrders();
    // The reads (the last one's call text tells what the controls asked for).
    const CSharingService& Sharing() const { return m_sharing; }
    const Counts& GetCounts() const { return m_counts; }
    // The five count labels' texts.
    QString CountText(int index) const;

    // A right click on a row: the "개별배차" menu, then the dispatch dialog.
    void OnRowRightClick(CReportRecord* record, const QPoint& globalPos);
    // The dispatch dialog for the order of the focused row.
    void DispatchFocusedOrder();

    // Shows the menu and returns the command chosen, 0 when dismissed;
    // tests answer here; unset, a popup menu is shown.
    std::function<int(const QPoint& globalPos)> m_fnTrackMenu;
    // Told when the window is closed (the board's check mark follows).
    std::function<void()> m_fnClosed;

    int m_nWhich = 0;      // 0 전체, 1 자사, 2 타사
    int m_nCarIndex = 0;   // combo item: 0 전체, 1 오토바이 ... 6 트럭

    CReportControl* Grid() const { return m_pGrid; }
    QTimer* ReloadTimer() const { return m_pTimer; }
    QComboBox* CarCombo() const { return m_pCar; }
    QButtonGroup* Radios() const { return m_pRadios; }
    QLabel* CountLabel(int index) const { return m_pCounts[size_t(index)]; }

public slots:
    void reject() override;

private:
    void BuildControls();
    void ReadControls();

    CPloverDoc& m_doc;
    CSharingService m_sharing;
    CReportControl* m_pGrid = nullptr;
    QButtonGroup* m_pRadios = nullptr;
    QComboBox* m_pCar = nullptr;
    QPushButton* m_pQuery = nullptr;
    std::array<QLabel*, 5> m_pCounts{};
    QTimer* m_pTimer = nullptr;
    Counts m_counts;
    bool m_bInitialised = false;
};

#pragma once
// The window "공유 현황": the shared orders that concern the logged-in company,
// the ones it posted or the ones it processed, as order-board rows in their
// sharing mode. Other companies' orders show no customer details. A search
// text filters the rows in place; the column layout is kept in the profile.
// The window owns the orders its rows show.
#include "services/CSharingService.h"

#include <QDialog>
#include <QPoint>
#include <memory>
#include <vector>

class CObjOrder;
class CPloverDoc;
class CReportColumn;
class CReportControl;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgGonguOrder : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1232;
    static constexpr int kColumnCount = 40;
    static constexpr char kSection[] = "CDlgGonguOrder";
    enum { IDC_ALL = 1113, IDC_POSTED = 1122, IDC_PROCESSED = 1123, IDC_GRID = 695, IDC_COUNT = 2010,
           IDC_SEARCH = 915, IDC_SEARCH_BUTTON = 483 };

    explicit CDlgGonguOrder(CPloverDoc& doc, QWidget* parent = nullptr);
    // Saves the column layout once initialised.
    ~CDlgGonguOrder() override;

    void OnInitDialog();
    // Reads the controls and reloads the rows.
    void LoadShareStatus();
    // The rows whose texts contain the search text stay.
    void ApplySearch();
    // The reads (the last one's call text tells what the controls asked for).
    const CSharingService& Sharing() const { return m_sharing; }
    // The shared column-header menu of the clicked column.
    void OnHeaderRightClick(CReportColumn* column, const QPoint& globalPos);
    void SaveColumnState();
    void LoadColumnState();

    int m_nWhich = 1;        // 0 전체오더 (never offered), 1 내가 올린 오더, 2 내가 처리한 오더
    QString m_strCount;
    QString m_strSearch;

    CReportControl* Grid() const { return m_pGrid; }
    QButtonGroup* Radios() const { return m_pRadios; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QLabel* CountLabel() const { return m_pCount; }
    const std::vector<std::unique_ptr<CObjOrder>>& Orders() const { return m_orders; }

public slots:
    // Enter does not close the window.
    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Controls to members (true) or members to controls (false).
    void DoDataExchange(bool save);
    void ClearRows();

    CPloverDoc& m_doc;
    CSharingService m_sharing;
    CReportControl* m_pGrid = nullptr;
    QButtonGroup* m_pRadios = nullptr;
    QLabel* m_pCount = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QPushButton* m_pSearchButton = nullptr;
    std::vector<std::unique_ptr<CObjOrder>> m_orders;
    bool m_bInitialised = false;
};

#pragma once
// Customer autocomplete popup: lists the customers of a company that match
// what the operator typed in one of the order window's customer fields,
// lets the operator narrow the result with a second text and reports the
// chosen row to its parent window (IPopupPickedNotify). A search with
// exactly one hit is reported at once. The popup can follow its parent at a
// fixed offset while the parent moves.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CObjCustomer;
class CReportControl;
class CReportRecord;
class QLineEdit;

class CAutoCustomer : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 1187;
    static constexpr int kListId = 990;
    static constexpr int kRefineId = 915;
    static constexpr int kFollowTimerId = 100;
    static constexpr int kFollowPeriodMs = 10;
    static constexpr int kListTop = 29;
    static constexpr int kColumnCount = 7;

    explicit CAutoCustomer(QWidget* pParent);
    ~CAutoCustomer() override;

    // Runs the search and fills the list; the number of rows found. No row
    // sends (-1, -1) to the parent, exactly one row sends (0, 0).
    int Search(int nKind, int nCompany, const QString& strText, const QString& strRefine);
    // Keeps the popup at its present offset from the parent's client area.
    void FollowParent();
    void StopFollowParent();
    bool IsFollowing() const { return m_timerFollow.isActive(); }

    // What row nRow shows in column nColumn, cut to the column's limit.
    QString GetItemText(int nRow, int nColumn) const;
    int GetItemCount() const { return int(m_arrCustomer.size()); }
    // The text of a column for a customer, cut to the column's limit.
    static QString ColumnText(const CObjCustomer& customer, int nColumn);

    // Dialog commands: Enter in the list, Escape, a double click on a row.
    void OnOK();
    void OnCancel();
    void OnDblClick(int nRow);

    // The current search (reset after a pick and after a single hit).
    int SearchKind() const { return m_nSearchKind; }
    int SearchCompany() const { return m_nCompany; }
    const QString& SearchText() const { return m_strSearch; }
    const QString& RefineText() const { return m_strRefine; }
    // The last procedure call as the diagnostics show it.
    const QString& LastCallText() const { return m_strLastCall; }
    QLineEdit* RefineEdit() const { return m_pRefine; }

    // The rows of the last search, in server order; owned here.
    std::vector<std::unique_ptr<CObjCustomer>> m_arrCustomer;
    CReportControl* m_pList = nullptr;
    // The selected row: the last row that became selected and focused.
    int m_nSel = -1;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

public slots:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void OnInitDialog();
    void DeleteRows();
    void FillList();
    void ResetSearch();
    void SendPicked(int wParam, int lParam);
    void OnFocusedRowChanged(CReportRecord* pRecord);
    void OnFollowTimer();
    QRect ParentClientRect() const;

    bool m_bBusy = false;
    QRect m_rcPopup;
    QRect m_rcParent;
    QPoint m_ptOffset;
    int m_nSearchKind = 0;
    int m_nCompany = 0;
    QString m_strSearch;
    QLineEdit* m_pRefine = nullptr;
    QString m_strRefine;
    QString m_strLastCall;
    QTimer m_timerFollow;
};

#pragma once
// Search popup: a small list of the customers or riders that the server
// finds for a text typed in a search field, with an icon and a status
// column per row. A double click or Enter reports the row to the window it
// serves (IPopupPickedNotify), which reads the row's key with GetItemData.
// The popup hides itself when its parent window moves or is resized.
#include "platform/CImageList.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVector>

class CReportControl;
class CReportRecord;

class CAutoFind : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 1189;
    static constexpr int kListId = 990;
    static constexpr int kDateCtrlId = 717; // the parent's date control
    static constexpr int kWatchTimerId = 100;
    static constexpr int kWatchPeriodMs = 200;
    enum Mode : int { ModeCustomer = 0, ModeRider = 1 };

    explicit CAutoFind(QWidget* pParent);
    ~CAutoFind() override;

    // The window a double click reports to (the parent when none is set).
    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }
    QWidget* GetOwner() const;

    // Rebuilds the columns for the mode; the rows stay until the next search.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // Fill the list; the number of rows found.
    int FindCustomer(int nKind, int nCompany, const QString& strText);
    int FindRider(int nKind, int nCompany, const QString& strText, int nNumber);

    // The row's key (customer id or rider key), 0 outside the list.
    int GetItemData(int nRow) const;
    QString GetItemText(int nRow, int nColumn) const;
    int GetItemIcon(int nRow) const;
    int GetItemCount() const;
    // The day the customer search sends: yyyymmdd of the parent's date control.
    int ParentDate() const;
    bool IsWatching() const { return m_nTimerID != 0; }
    const CImageList& ImageList() const { return m_imageList; }

    // Dialog commands: Enter, Escape, a double click on a row.
    void OnOK();
    void OnCancel();
    void OnDblClick(int nRow);

    CReportControl* m_list = nullptr;
    // The selected row: the last row that became selected and focused.
    int m_nSel = -1;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

public slots:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void OnInitDialog();
    void DeleteAllRows();
    void AddRow(int nData, int nIcon, const QStringList& texts);
    void SelectFirstRow();
    void OnFocusedRowChanged(CReportRecord* pRecord);
    void OnWatchTimer();
    QRect ParentRect() const;
    static void Send(QWidget* pTarget, int wParam, int lParam);

    int m_nTimerID = 0;
    QRect m_rcParent;
    int m_nMode = ModeCustomer;
    CImageList m_imageList;
    QVector<QIcon> m_icons;
    QPointer<QWidget> m_pOwner;
    QTimer m_timerWatch;
};

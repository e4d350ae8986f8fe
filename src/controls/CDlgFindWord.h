#pragma once
// Place popup: lists the registered places (the document's user data) whose
// name, province or dong contains the typed text, under the field being
// typed in, and hands the chosen row to its owner (IFindWordOwner) by the
// owner's kind tag. One hit is handed over at once for the owners that want
// it. The popup can follow its owner while the owner moves.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class CObjUserData;
class IFindWordOwner;
class QTreeView;
class CFindWordModel;

class CDlgFindWord : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 1229;
    static constexpr int kListId = 991;
    static constexpr int kFollowTimerId = 100;
    static constexpr int kFollowPeriodMs = 10;
    static constexpr int kColumnCount = 7;
    enum Column { ColSido, ColSigungu, ColDong, ColName, ColRemark, ColDongCode, ColKind };

    // A row's position record.
    struct tagPos {
        int x = 0;
        int y = 0;
    };
    struct tagRow {
        QString strSido, strSigungu, strDong, strName;
        int nRemark = 0;
        int nDongCode = 0;
        tagPos pos;
    };

    // owner: told of picks; usually the parent window itself.
    CDlgFindWord(QWidget* parent, IFindWordOwner* owner);
    ~CDlgFindWord() override;

    // The window: made by Create, gone after the title bar's close button.
    bool HasWindow() const { return m_bWindow; }
    void Create();
    // UM_FINDWORD_CLEAR: every row removed, no row selected; answers 0.
    long SendMessage(int message, int wParam = 0, int lParam = 0);

    // Fills the list from the places (the document's when null); the number
    // of rows. One row is selected and, for the auto-pick tags, handed over.
    int SearchUserData(const QString& text, const std::vector<std::unique_ptr<CObjUserData>>* places = nullptr);
    static bool Matches(const CObjUserData& place, const QString& text);
    static bool AutoPicks(const QString& kind);

    void FollowParent();
    void StopFollowParent() { m_timerFollow.stop(); }
    bool IsFollowing() const { return m_timerFollow.isActive(); }

    int GetItemCount() const { return int(m_rows.size()); }
    QString GetItemText(int row, int column) const;
    tagPos GetItemData(int row) const;
    // The selected row (m_nSelected) or null.
    const tagRow* SelectedRow() const;
    QTreeView* List() const { return m_pList; }
    int Company() const { return m_nCompany; }
    void SetCompany(int company) { m_nCompany = company; }

    // Enter in the list, a double click on a row.
    void OnOK();
    void OnDblClick(int row);

    QString m_strKind;
    int m_nSelected = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void accept() override { OnOK(); }

private:
    void Pick();
    void RemoveRows();
    void OnFollowTimer();
    QRect ParentClientRect() const;

    IFindWordOwner* m_pOwner;
    CFindWordModel* m_pModel = nullptr;
    QTreeView* m_pList = nullptr;
    std::vector<tagRow> m_rows;
    bool m_bWindow = false;
    bool m_bBusy = false;
    int m_nCompany = 0;
    QRect m_rcParent;
    QRect m_rcPopup;
    QPoint m_ptOffset;
    QTimer m_timerFollow;
};

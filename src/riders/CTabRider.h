#pragma once
// The grid page of the riders section. One class serves five page kinds, told
// apart by the page id: the rider search 236, and the settlement 235, kind
// 206, unkind 207 and insured 1411 lists. While its section shows it, the
// frame routes the ribbon's commands here first.
#include "controls/IPageCommands.h"
#include "platform/CImageList.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class CMainFrame;
class CObjRiderDetail;
class CPloverApp;
class CReportControl;
class CReportRecord;
class QComboBox;
class QLineEdit;

class CTabRider : public QWidget, public IPageCommands {
    Q_OBJECT
public:
    enum Kind { PageSearch = 236, PageSettlement = 235, PageKind = 206, PageUnkind = 207, PageInsured = 1411 };
    enum Command {
        ID_SEARCH_WORKING = 171, ID_SEARCH_LEFT = 172, ID_SEARCH_ALL = 173, ID_RIDER_ADD = 245,
        ID_COMPANY = 672, ID_PERIOD_COMPANY = 674, ID_SEARCH_EDIT = 885, ID_FILTER_EDIT = 149, ID_QUERY = 974,
    };
    static constexpr int kGridId = 100;

    // One column: caption, width in pixels, alignment bits of CReportColumn,
    // created hidden.
    struct ColumnDef {
        QString caption;
        int width = 0;
        int alignment = 0;
        bool hidden = false;
        bool operator==(const ColumnDef&) const = default;
    };
    static QVector<ColumnDef> ColumnSet(int pageId);
    static bool ShowsGroupBox(int pageId) { return pageId != PageKind && pageId != PageUnkind; }
    static QString LayoutSection() { return QStringLiteral("ViewRider"); }
    static QString LayoutEntry() { return QStringLiteral("State"); }

    CTabRider(CPloverApp& app, CMainFrame* frame, int pageId, QWidget* parent = nullptr);
    ~CTabRider() override;

    void OnInitialUpdate();
    void SetupColumns();
    // Both company combos of the ribbon: "전체회사", the logged-in company,
    // then the other companies of the head office; "전체회사" chosen.
    void FillCompanyCombos();
    void LoadLayout();
    void SaveLayout();

    // The rider search into the grid, closed by the totals row.
    void LoadRiders();
    // A saved rider: its row refreshed in place, or a new row. False when
    // the page is not the rider search or the record has no rider id.
    bool UpdateRiderRecord(const CObjRiderDetail& rider);
    // The same through the frame's active page; nothing unless it is a
    // rider search page.
    static bool UpdateActiveRiderList(CMainFrame* frame, const CObjRiderDetail& rider);

    // Search edit 885 reported a change; Enter is its command.
    void OnSearchEditChange(QLineEdit* edit);
    void OnSearchEditEnter();
    // Search edit 149 filters at every change.
    void OnFilterEditChange(const QString& text);

    bool OnPageCommand(int id) override;
    bool OnUpdatePageCommand(int id, CPageCmdUI& ui) override;

    CReportControl* GetReportCtrl() const { return m_pGrid; }
    int PageId() const { return m_nPageId; }
    // Company chosen in combo 672 (0: "전체회사" or none).
    int RibbonCompany() const;

    int m_nSearchType = 0; // 0 working, 1 left, 2 all
    CImageList m_imageList;
    bool m_bSmsPaneShown = false;
    QPointer<QLineEdit> m_pSearchEdit;
    QString m_strFilter;

private:
    QComboBox* RibbonCombo(int id) const;
    void ApplyFilter();
    void OnRowDblClicked(CReportRecord* record);
    // The rider record dialog of a rider (0: a new one of the chosen
    // company); false in truck mode, whose record is not built.
    bool OpenRiderRecord(int riderID);
    bool CanOpenRiderRecord() const;

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
    int m_nPageId;
    CReportControl* m_pGrid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bSetUp = false;
};

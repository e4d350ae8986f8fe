#pragma once
// The riders section (ribbon tab 271): the rider search and the rider
// reports, one page each. Which pages exist follows the login's rights,
// region and company; a tab change shows the ribbon group the page reads
// and reloads the pages that load on selection.
#include "controls/CSectionView.h"

#include <optional>

class CMainFrame;
class CPloverApp;
class QComboBox;

class CViewRider : public CSectionView {
    Q_OBJECT
public:
    enum Page { PageSearch = 236, PageCounts = 234, PageSettlement = 235, PageKind = 206, PageUnkind = 207,
                PageInsured = 1411 };
    enum Group { GroupSearch, GroupPeriod, GroupCount };
    enum Control { ComboCompany = 672, ComboPeriodCompany = 674, EditSearch = 885, EditFilter = 149 };

    // What a tab change does with the ribbon tab: the two groups shown or
    // hidden, edit 149 and the date pickers (none: left as they are), and
    // whether the page loads again.
    struct RibbonState {
        bool groups[GroupCount] = {};
        bool periodCompany = true;
        std::optional<bool> filterEdit;
        std::optional<bool> dates;
        bool reload = false;
    };
    static std::optional<RibbonState> RibbonFor(int pageId);

    CViewRider(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    // The planned pages, in tab order, for the login.
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

    void OnInitialUpdate();
    // Each time the frame shows the section: the message bar goes in region
    // 9 for the own call centre, then the selected page becomes active.
    void ActivateSection();
    void SetRibbonForPage(int pageId);

    QWidget* RibbonGroup(Group group) const;
    QWidget* RibbonControl(int id) const;

protected:
    void OnTabChanged(int pageId, QWidget* page) override;

private:
    void BindRibbon();

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
};

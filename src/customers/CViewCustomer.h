#pragma once
// The customer section (ribbon tab 265): customer search, business
// clients, memos, order counts and the two settlement reports. On a tab
// change it shows the ribbon groups the selected page reads.
#include "controls/CSectionView.h"

#include <optional>

class CMainFrame;
class CPloverApp;
class QComboBox;

class CViewCustomer : public CSectionView {
    Q_OBJECT
public:
    // Ribbon groups of tab 265 that follow the selected page.
    enum Group {
        GroupCompany, GroupCustomerSearch, GroupDate, GroupBizSearch, GroupFareKind, GroupCreditFilter,
        GroupIndividualSearch, GroupCount,
    };
    enum { ButtonAllClients = 156, ComboCreditPay = 116, ComboCreditDept = 1412, ComboIndividualPay = 1409 };
    // What a tab change does with the groups: shown or hidden, and button
    // 156 of the date group (none: left as it is).
    struct RibbonState {
        bool groups[GroupCount] = {};
        std::optional<bool> allClients;
    };
    static std::optional<RibbonState> RibbonFor(int pageId);

    CViewCustomer(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

    void OnInitialUpdate();
    // Each time the frame shows the section: the message bar goes in region
    // 9 for the own call centre, then the selected page becomes active.
    void ActivateCurrentPage();
    // The ribbon groups (and combos) for a page.
    void SetRibbonForPage(int pageId);
    // The customer search group's radios ticked as the active page says.
    void SyncRadios();

    // The ribbon's pieces of tab 265 (null when absent).
    QWidget* RibbonGroup(Group group) const;
    QComboBox* RibbonCombo(int id) const;

protected:
    void OnTabChanged(int pageId, QWidget* page) override;

private:
    void BindRibbon();

    CPloverApp& m_app;
    CMainFrame* m_pFrame;
};

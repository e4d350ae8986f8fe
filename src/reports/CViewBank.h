#pragma once
// The bank section (ribbon tab 263): the charge-money, call-centre, refund
// and deposit pages. A tab change refills the first branch combo and shows
// the tab's inputs that the page reads.
#include "controls/CSectionView.h"

#include <optional>

class CMainFrame;
class CObjCompany;
class CPloverApp;

class CViewBank : public CSectionView {
    Q_OBJECT
public:
    CViewBank(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent = nullptr);

    // The pages of this login, in tab order (conditions read once).
    static QVector<CSectionPageSpec> PageList(const CPloverApp& app);

    // Which bank-tab inputs a page shows; none: they stay as they are.
    struct Inputs {
        bool branch = false, branch2 = false, kind = false, kind2 = false, search = false;
        bool searchCaption = false; // the search box shows its caption in front
        bool dateTo = false;        // the end-date picker is made visible
    };
    static std::optional<Inputs> InputsFor(int pageId);

    // "전체 회사" (0), the logged-in company, then the own group; on page 177
    // only the logged-in company and the companies of its call centre.
    struct Item {
        QString text;
        int companyID = 0;
        bool operator==(const Item&) const = default;
    };
    static QVector<Item> BranchItems(const QVector<CObjCompany*>& companies, int companyCode, int pageId);
    void FillBranchCombo(int pageId);

protected:
    void OnTabChanged(int pageId, QWidget* page) override;

private:
    CPloverApp& m_app;
    CMainFrame* m_pFrame;
};

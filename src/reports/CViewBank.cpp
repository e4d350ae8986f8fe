/*
 * Decides from the login which bank pages exist and from the page which ribbon inputs are shown.
 * PageList, InputsFor and BranchItems are static and work from their arguments alone;
 * FillBranchCombo and OnTabChanged apply their results to the main frame's widgets. Every tab
 * change rebuilds the branch list first, because its content depends on the page, and then sets
 * the inputs.
 */
#include "reports/CViewBank.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "reports/CReportView.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>

CViewBank::CViewBank(CPloverApp& app, CMainFrame* frame, PageClasses classes, QWidget* parent)
    : CSectionView(CMainFrame::TabBank, std::move(classes), parent), m_app(app), m_pFrame(frame)
{
    SetTabInsets(QMargins(0, 0, 0, 3));
    AddViews(PageList(app));
}

QVector<CSectionPageSpec> CViewBank::PageList(const CPloverApp& app)
{
    const QString report = QStringLiteral("CReportView");
    const int code = app.m_nCompanyCode;
    // Besides the codes 1111 and 1, this admits a company that is its own parent under centre
    // 1111. Code 2000 with parent 2000 and that centre gets page 256; code 2001 with parent 2000
    // does not.
    const bool branches = code == 1111 || code == 1 ||
                          (code == app.m_company.m_nParentCode && app.m_company.m_nCenterCode == 1111);
    QVector<CSectionPageSpec> pages{{QStringLiteral("회사충전금입출내역"), 101, report}};
    // This page goes in second place and moves the later tabs by one, so a page has to be
    // recognised by its number and not by its position.
    if (branches)
        pages << CSectionPageSpec{QStringLiteral("지사충전금입출내역"), 256, QStringLiteral("CTabBankReport")};
    pages << CSectionPageSpec{QStringLiteral("콜센타운영"), 102, report}
          << CSectionPageSpec{QStringLiteral("일자별콜센타운영"), 222, report}
          << CSectionPageSpec{QStringLiteral("기사충전금입출내역"), 105, report}
          << CSectionPageSpec{QStringLiteral("지점충전금관리"), 150, report}
          << CSectionPageSpec{QStringLiteral("즉시출금환급내역"), 177, report}
          << CSectionPageSpec{QStringLiteral("가상계좌입금내역"), 287, report}
          << CSectionPageSpec{QStringLiteral("회사정보"), CReportView::PageCompanyInfo, report}
          << CSectionPageSpec{QStringLiteral("센타설정"), CReportView::PageCenterInfo, report};
    return pages;
}

std::optional<CViewBank::Inputs> CViewBank::InputsFor(int pageId)
{
    Inputs in;
    switch (pageId) {
    // Returning the untouched struct differs from returning none: here all inputs are asked to be
    // off, while an unknown page leaves them alone.
    case 101: case 256: case CReportView::PageCompanyInfo: case CReportView::PageCenterInfo: return in;
    case 102: case 222: in.branch = true; return in;
    case 105: in.search = in.searchCaption = in.dateTo = true; return in;
    case 150: in.branch2 = in.kind = true; return in;
    case 177: case 287: in.branch = in.kind2 = in.search = true; return in;
    default: return std::nullopt;
    }
}

QVector<CViewBank::Item> CViewBank::BranchItems(const QVector<CObjCompany*>& companies, int companyCode, int pageId)
{
    QVector<Item> items{{QStringLiteral("전체 회사"), 0}};
    for (const CObjCompany* c : companies) {
        // On page 177 a company stays if it is the logged-in one or has that one as its centre.
        // For login 5, company 7 with centre 5 is kept and company 9 with centre 6 is dropped.
        if (pageId == 177 && c->m_nCompanyID != companyCode && c->m_nCenterCode != companyCode)
            continue;
        const Item item{c->m_strName, c->m_nCompanyID};
        if (c->m_nCompanyID == companyCode)
            items.insert(qMin(1, int(items.size())), item);
        else
            items << item;
    }
    return items;
}

void CViewBank::FillBranchCombo(int pageId)
{
    QComboBox* combo = m_pFrame ? m_pFrame->m_cmbBankBranch : nullptr;
    if (!combo)
        return;
    // Without a document the combo still gets its entry for all companies. Refilling drops the
    // earlier choice, so each tab change starts again at index 0.
    CPloverDoc* doc = m_app.Document();
    combo->clear();
    for (const Item& item : BranchItems(doc ? doc->m_arrOurCompany : QVector<CObjCompany*>(), m_app.m_nCompanyCode, pageId))
        combo->addItem(item.text, item.companyID);
    combo->setCurrentIndex(0);
}

void CViewBank::OnTabChanged(int pageId, QWidget*)
{
    FillBranchCombo(pageId);
    const auto in = InputsFor(pageId);
    if (!in || !m_pFrame)
        return;
    CMainFrame::ShowRibbonInput(m_pFrame->m_cmbBankBranch, in->branch);
    CMainFrame::ShowRibbonInput(m_pFrame->m_cmbBankBranch2, in->branch2);
    CMainFrame::ShowRibbonInput(m_pFrame->m_cmbBankKind, in->kind);
    CMainFrame::ShowRibbonInput(m_pFrame->m_cmbBankKind2, in->kind2);
    CMainFrame::ShowRibbonInput(m_pFrame->m_edtBankSearch, in->search);
    // Both values are written out because the search box is shared: after page 105 has set
    // "caption", page 177 or 287 has to set "automatic" again.
    if (in->search && m_pFrame->m_edtBankSearch)
        m_pFrame->m_edtBankSearch->setProperty("buttonStyle", in->searchCaption ? QStringLiteral("caption")
                                                                                 : QStringLiteral("automatic"));
    // The picker is only switched on here; for the other pages its visibility is left as it is.
    if (in->dateTo && m_pFrame->m_dtBankTo)
        m_pFrame->m_dtBankTo->setVisible(true);
}

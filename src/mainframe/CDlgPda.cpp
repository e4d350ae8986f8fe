/*
 * Polls the server for the active calls and rebuilds the whole list each time, so no row is
 * carried over from one refresh to the next. The owner must call OnInitDialog after construction,
 * since only that fills the list and starts the timer. From then on OnTimer leads to RefreshCalls,
 * which uses CallLine for the text of a row.
 */
#include "mainframe/CDlgPda.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "services/COrderService.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

CDlgPda::CDlgPda(CPloverApp& app, CPloverDoc* doc, QWidget* parent)
    : QDialog(parent), m_app(app), m_pDoc(doc)
{
    setObjectName(QStringLiteral("CDlgPda"));
    setWindowTitle(QStringLiteral("PDA"));
    setModal(false);
    resize(247, 388);
    auto* layout = new QVBoxLayout(this);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(kListId));
    layout->addWidget(m_pList, 1);
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QString::number(kCountId));
    // A label paints no background of its own by default; without this the grey set below would
    // not show.
    m_pCount->setAutoFillBackground(true);
    QPalette p = m_pCount->palette();
    p.setColor(QPalette::Window, QColor(192, 189, 192));
    m_pCount->setPalette(p);
    layout->addWidget(m_pCount);
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QString::number(TIMER_PDA_REFRESH));
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_PDA_REFRESH); });
}

CDlgPda::~CDlgPda() = default;

void CDlgPda::OnInitDialog()
{
    // Filled at once, because the timer first fires only after a full interval.
    RefreshCalls();
    m_pTimer->start(kRefreshMs);
}

void CDlgPda::OnTimer(int id)
{
    if (id == TIMER_PDA_REFRESH)
        RefreshCalls();
}

QString CDlgPda::CallLine(int companyID, const QString& start, const QString& dest,
                          const std::array<QString, 4>& texts, int ownCompany)
{
    const QString star = companyID != ownCompany ? QStringLiteral("*") : QString();
    QStringList path;
    // Empty texts are dropped before joining, so no double slash appears: company 7 seen from
    // company 5 with "P", "", "Q", "" gives "*P/Q)" before the start.
    for (const QString& t : texts)
        if (!t.isEmpty())
            path << t;
    if (path.isEmpty())
        return star + start + QStringLiteral("▶") + dest;
    return star + path.join(QLatin1Char('/')) + QStringLiteral(")") + start + QStringLiteral("▶") + dest;
}

void CDlgPda::RefreshCalls()
{
    m_pList->clear();
    int lines = 0;
    const auto rows = COrderService(m_app).CallLocations(m_app.m_company.m_nGroupCode, m_app.m_nCompanyCode);
    for (const COrderService::tagCallLocationRow& r : rows.Value()) {
        if (m_pDoc) {
            const auto company = m_pDoc->m_mapAllCompany.find(r.nCompanyID);
            // Only a company found in the map and not allowed is left out; calls of an unknown
            // company, or all calls when there is no document, are listed.
            if (company != m_pDoc->m_mapAllCompany.end() && !m_pDoc->IsCompanyAllowed(company->second->m_nCenterCode))
                continue;
        }
        const std::array<QString, 4> texts = {r.strText1, r.strText2, r.strText3, r.strText4};
        m_pList->addItem(CallLine(r.nCompanyID, r.strStart, r.strDest, texts, m_app.m_nCompanyCode));
        ++lines;
    }
    // Counts the rows listed, not the rows received.
    m_pCount->setText(QStringLiteral("총 : %1 건").arg(lines));
}

void CDlgPda::reject()
{
    // Escape and the window's close button both end in reject, so the hook runs for either. The
    // timer is not stopped here.
    if (onClosed)
        onClosed();
    QDialog::reject();
}

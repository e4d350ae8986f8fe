#include "mainframe/CDlgPda.h"

#include "core/CDbStmt.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"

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
    CDbStmt st(m_app);
    int companyID = 0;
    QString start, dest;
    std::array<QString, 4> texts;
    SQL_TIMESTAMP_STRUCT when{};
    st.BindInt(&companyID).BindText(&start, 80).BindText(&dest, 80);
    for (QString& t : texts)
        st.BindText(&t, 80);
    st.BindTimestamp(&when);
    int lines = 0;
    const CDbCall call("ca_GetAllCallLocate3 (%d,%d)", m_app.m_company.m_nGroupCode, m_app.m_nCompanyCode);
    if (SQL_SUCCEEDED(m_app.Exec(st, call))) {
        while (st.Fetch()) {
            if (m_pDoc) {
                const auto company = m_pDoc->m_mapAllCompany.find(companyID);
                if (company != m_pDoc->m_mapAllCompany.end()
                    && !m_pDoc->IsCompanyAllowed(company->second->m_nCenterCode))
                    continue;
            }
            m_pList->addItem(CallLine(companyID, start, dest, texts, m_app.m_nCompanyCode));
            ++lines;
        }
        st.Close();
    }
    m_pCount->setText(QStringLiteral("총 : %1 건").arg(lines));
}

void CDlgPda::reject()
{
    if (onClosed)
        onClosed();
    QDialog::reject();
}

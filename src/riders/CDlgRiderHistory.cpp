/*
 * Shows the saved changes of one rider between two dates in a read-only log. The constructor
 * builds the widgets and columns; OnInitDialog then needs the opener's rider name, number and key
 * already set, puts in the default period and loads. The query button and accept both end in
 * LoadLog, which replaces the whole grid content with what the service returns for the two
 * pickers.
 */
#include "riders/CDlgRiderHistory.h"

#include "controls/CRecordRiderLog.h"
#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/LocalTimeZone.h"
#include "services/CRiderService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

CDlgRiderHistory::CDlgRiderHistory(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgRiderHistory"));
    setWindowTitle(QStringLiteral("기사 이력"));
    resize(860, 420);
    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    // Names the widget after its control id and returns it with its own type, so creation and
    // assignment fit in one expression.
    auto make = [this](auto* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    m_editName = make(new QLineEdit(this), IDC_NAME);
    m_editName->setReadOnly(true);
    m_editRiderNo = make(new QLineEdit(this), IDC_RIDER_NO);
    m_editRiderNo->setReadOnly(true);
    m_editRiderNo->setAlignment(Qt::AlignRight);
    m_dtpFrom = make(LocalTimeEdit(new QDateEdit(this)), IDC_FROM);
    m_dtpTo = make(LocalTimeEdit(new QDateEdit(this)), IDC_TO);
    for (QDateEdit* d : {m_dtpFrom, m_dtpTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* query = make(new QPushButton(QStringLiteral("조회"), this), IDC_QUERY);
    // As the default button it is what Enter presses, while the close button gives up autoDefault
    // so that it cannot take over that role.
    query->setDefault(true);
    auto* close = make(new QPushButton(QStringLiteral("닫기"), this), IDC_CLOSE);
    close->setAutoDefault(false);
    top->addWidget(new QLabel(QStringLiteral("이름"), this));
    top->addWidget(m_editName);
    top->addWidget(new QLabel(QStringLiteral(" 사번"), this));
    top->addWidget(m_editRiderNo);
    top->addWidget(new QLabel(QStringLiteral("기간"), this));
    top->addWidget(m_dtpFrom);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(m_dtpTo);
    top->addStretch();
    top->addWidget(query);
    top->addWidget(close);
    layout->addLayout(top, 0, 0);
    m_grid = make(new CReportControl(this), IDC_GRID);
    layout->addWidget(m_grid, 1, 0);
    connect(query, &QPushButton::clicked, this, [this] { OnQuery(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Rows get the taller of the configured height and the one the grid setup returns: 18 and 22
    // give 22px.
    const int height = std::max(m_app.m_nColHeight, SetUpReportGrid(m_grid, m_app));
    m_grid->GetView()->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(height));
    m_grid->GetView()->setRootIsDecorated(false);
    const std::pair<const char*, int> columns[] = {{"작업자", 65}, {"저장 시간", 110}, {"기사명", 70},
                                                   {"사번", 35},   {"작업", 40},       {"내용", 500}};
    // The index follows the caption order, which is also the order in which LoadLog passes the six
    // values of a record.
    int index = 0;
    for (const auto& [caption, width] : columns) {
        m_grid->AddColumn(new CReportColumn(index, QString::fromUtf8(caption), width));
        ++index;
    }
    m_grid->Populate();

    // Every part on the dialog's background; the read-only edits too.
    CPloverApp::PaintDialogBackground(this);
    // Read after the background call, so that a palette change made there reaches the two edits as
    // well.
    const QBrush back = palette().brush(QPalette::Window);
    for (QLineEdit* e : {m_editName, m_editRiderNo}) {
        QPalette pal = e->palette();
        pal.setBrush(QPalette::Base, back);
        e->setPalette(pal);
    }
}

void CDlgRiderHistory::OnInitDialog()
{
    m_editName->setText(m_strRiderName);
    m_editRiderNo->setText(QString::number(m_nRiderNo));
    const QDate today = QDate::currentDate();
    m_dtpTo->setDate(today);
    // Opened on 15 March, the period starts on 8 March.
    m_dtpFrom->setDate(today.addDays(-7));
    LoadLog();
}

void CDlgRiderHistory::LoadLog()
{
    // Old rows go first; otherwise a second query would append its rows to those of the first.
    m_grid->GetModel()->RemoveAllRecords();
    // The days as chosen: a first day after the last finds what the server finds.
    const CResult<std::vector<CRiderService::tagRiderLogRow>> rows =
        CRiderService(m_app).RiderHistory(m_nRiderKey, m_dtpFrom->date(), m_dtpTo->date());
    for (const CRiderService::tagRiderLogRow& r : rows.Value())
        m_grid->AddRecord(
            new CRecordRiderLog(r.strOperator, r.dtSaved, r.strRiderName, r.nRiderNo, r.nEditFlag, r.strContent));
    m_grid->Populate();
}

void CDlgRiderHistory::OnQuery()
{
    LoadLog();
}

// Overridden without calling QDialog::accept, so that accepting runs the query and leaves the
// dialog open.
void CDlgRiderHistory::accept()
{
    OnQuery();
}

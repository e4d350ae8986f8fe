/*
 * Shows the log records of one order as text rows. The log is asked for through the m_log callback
 * at every search, so the window can be built before the log exists. A search starts from the
 * button, from Enter in the id box by way of eventFilter, or from outside through ShowOrderLog;
 * all three end in ShowOrderLog, which rewrites both the box and the list.
 */
#include "mainframe/CDlgRecvOrderLog.h"

#include "mainframe/CRecvOrderLog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

CDlgRecvOrderLog::CDlgRecvOrderLog(std::function<const CRecvOrderLog*()> log, QWidget* parent)
    : QDialog(parent), m_log(std::move(log))
{
    setObjectName(QStringLiteral("CDlgRecvOrderLog"));
    setWindowTitle(QStringLiteral("오더 로그"));
    setModal(false);
    resize(447, 385);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("오더번호"), this), 0, 0);
    m_pOrder = new QLineEdit(this);
    m_pOrder->setObjectName(QString::number(kOrderEditId));
    // Keeps letters and signs out of typed input, but sets no limit on the length; OnSearch deals
    // with numbers that are too long.
    m_pOrder->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pOrder));
    m_pOrder->installEventFilter(this);
    grid->addWidget(m_pOrder, 0, 1);
    m_pSearch = new QPushButton(QStringLiteral("로그검색"), this);
    m_pSearch->setObjectName(QString::number(kSearchButtonId));
    // In a dialog an auto-default button is pressed by Enter; off here, as Enter is handled in
    // eventFilter.
    m_pSearch->setAutoDefault(false);
    grid->addWidget(m_pSearch, 0, 2);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    grid->addWidget(m_pList, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
}

CDlgRecvOrderLog::~CDlgRecvOrderLog() = default;

void CDlgRecvOrderLog::ShowOrderLog(int orderID)
{
    const CRecvOrderLog* log = m_log ? m_log() : nullptr;
    // With no callback or no log yet, the box and the list stay as they were.
    if (!log)
        return;
    m_pOrder->setText(QString::number(orderID));
    m_pList->clear();
    QList<tagRECVORDER> records;
    if (log->Lookup(quint32(orderID), records)) {
        // Any nKind other than 0 is labelled as a change, 0 as a new order.
        for (const tagRECVORDER& r : records)
            m_pList->addItem(QStringLiteral("%1 orderid: %2, state: %3, coid: %4, riderid: %5, time: %6")
                                 .arg(r.nKind ? QStringLiteral("[수정]") : QStringLiteral("[신규]"))
                                 .arg(r.nOrderID)
                                 .arg(r.nState)
                                 .arg(r.nCompanyID)
                                 .arg(r.nRiderID)
                                 .arg(r.strTime));
    } else {
        m_pList->addItem(QStringLiteral("관련 정보 없음 ( orderid: %1 )").arg(orderID));
    }
}

void CDlgRecvOrderLog::OnSearch()
{
    bool ok = false;
    const int id = m_pOrder->text().trimmed().toInt(&ok);
    // An empty box or 3000000000, which is above the range of int, fails to convert and searches
    // for 0; the box then shows 0 as well.
    ShowOrderLog(ok ? id : 0);
}

QStringList CDlgRecvOrderLog::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_pList->count(); ++i)
        lines << m_pList->item(i)->text();
    return lines;
}

bool CDlgRecvOrderLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pOrder && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key, Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnSearch();
            // Consumes the key, so neither the edit nor the dialog's own Enter handling sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

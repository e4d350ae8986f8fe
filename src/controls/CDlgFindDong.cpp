/*
 * Asks for a dong and turns it into a map position and dong code with the help of a CDlgFindWord
 * popup. Search hands the typed text to the popup, which answers through OnDongPicked: during the
 * search itself for a single hit, or later when the operator picks a row. OnDongPicked copies the
 * row into the public members and closes with Accepted. Because accept() is overridden to run
 * OnOK, the dialog ends itself with done().
 */
#include "controls/CDlgFindDong.h"

#include "controls/CDlgFindWord.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
// The popup compares this tag with its own list: it selects OnDongPicked as the callback and lets
// a lone hit be taken without a click.
const char kTag[] = "동검색";
}

CDlgFindDong::CDlgFindDong(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("동검색"));
    resize(352, 145);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("출발지 위치정보가 없습니다. 위치값을 입력해주시겠습니까?"), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("동검색"), this), 1, 0);
    m_pDong = new QLineEdit(this);
    m_pDong->setObjectName(QString::number(kDongEditId));
    grid->addWidget(m_pDong, 1, 1);
    m_pSearch = new QPushButton(QStringLiteral("검색"), this);
    m_pSearch->setObjectName(QString::number(kSearchId));
    grid->addWidget(m_pSearch, 1, 2);
    m_pOk = new QPushButton(QStringLiteral("확인"), this);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pCancel = new QPushButton(QStringLiteral("취소"), this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    grid->addWidget(m_pOk, 2, 1);
    grid->addWidget(m_pCancel, 2, 2);
    // Enter is the dialog's own: no button takes it
    for (QPushButton* b : {m_pSearch, m_pOk, m_pCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    m_pDong->installEventFilter(this);
    connect(m_pSearch, &QPushButton::clicked, this, &CDlgFindDong::Search);
    connect(m_pOk, &QPushButton::clicked, this, &CDlgFindDong::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    // the popup stays where it was made: the top-left corner of the client area
    m_pFindWord = new CDlgFindWord(this, this);
    m_pFindWord->Create();
    m_pFindWord->m_strKind = QString::fromUtf8(kTag);
}

CDlgFindDong::~CDlgFindDong() = default;

QPushButton* CDlgFindDong::Button(int id) const
{
    // The ids are the same numbers that the constructor gives the buttons as object names.
    switch (id) {
    case kSearchId: return m_pSearch;
    case 1: return m_pOk;
    case 2: return m_pCancel;
    default: return nullptr;
    }
}

// Each show writes m_strDong into the edit, so a text preset by the opener appears. The popup is
// moved only while hidden, which leaves one already on screen where it is.
void CDlgFindDong::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DoDataExchange(false);
    if (m_pFindWord->HasWindow() && !m_pFindWord->isVisible())
        m_pFindWord->move(mapToGlobal(QPoint(0, 0)));
}

void CDlgFindDong::DoDataExchange(bool save)
{
    if (save)
        m_strDong = m_pDong->text();
    else
        m_pDong->setText(m_strDong);
}

void CDlgFindDong::Search()
{
    DoDataExchange(true);
    if (m_strDong.isEmpty()) {
        AfxMessageBox(QStringLiteral("동정보를 입력해 주세요"));
        m_pDong->setFocus();
        return;
    }
    // SearchUserData appends to the rows already there, so an existing popup is cleared first. One
    // closed from its title bar has dropped its rows already; it is created again and placed just
    // below the edit.
    if (m_pFindWord->HasWindow()) {
        m_pFindWord->m_strKind = QString::fromUtf8(kTag);
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    } else {
        m_pFindWord->Create();
        m_pFindWord->m_strKind = QString::fromUtf8(kTag);
        m_pFindWord->move(m_pDong->mapToGlobal(QPoint(0, m_pDong->height())));
    }
    // A single hit has already run OnDongPicked and hidden the popup by the time this returns, so
    // only two or more hits need the list. FollowParent comes after show because its timer stops
    // as soon as it finds the popup hidden.
    const int n = m_pFindWord->SearchUserData(m_strDong);
    if (n > 1) {
        m_pFindWord->show();
        m_pFindWord->List()->setFocus();
        m_pFindWord->FollowParent();
    }
}

// Reads the edit first, so m_strDong holds the typed text even when no row is selected. With a
// row, the dong from the list replaces that text in both the member and the edit.
void CDlgFindDong::OnDongPicked()
{
    DoDataExchange(true);
    m_pFindWord->hide();
    const CDlgFindWord::tagRow* row = m_pFindWord->SelectedRow();
    if (!row)
        return;
    m_nX = row->pos.x;
    m_nY = row->pos.y;
    m_strDong = m_pFindWord->GetItemText(m_pFindWord->m_nSelected, CDlgFindWord::ColDong);
    // The popup gives the code as text; toInt yields 0 for a text that is no number.
    m_nDongCode = m_pFindWord->GetItemText(m_pFindWord->m_nSelected, CDlgFindWord::ColDongCode).toInt();
    DoDataExchange(false);
    done(QDialog::Accepted);
}

void CDlgFindDong::OnOK()
{
    // A nonzero m_nX means a position is known, so OK closes; at 0, its value before a pick, OK
    // searches instead. Calling accept() here would come back into OnOK without end.
    if (m_nX != 0)
        done(QDialog::Accepted);
    else
        Search();
}

// Enter searches from the edit and is swallowed on the three buttons, which still react to a click
// or the space bar.
bool CDlgFindDong::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_pDong)
                Search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgFindDong::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

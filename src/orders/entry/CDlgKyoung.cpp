/*
 * Edits a list of places that the owner holds as one text joined with "/". OnInitDialog splits
 * m_strKyoung into rows and OnConfirm joins the rows back; until then the text is untouched, so
 * leaving by 닫기 or Esc drops the changes. Rows come from Enter, which takes the typed text, or
 * from Search, which opens a popup whose pick arrives in OnViaPicked. The popup object is made at
 * the first search and kept for later ones.
 */
#include "orders/entry/CDlgKyoung.h"

#include "controls/CDlgFindWord.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace {
const char kTag[] = "경유지 설정";
}

CDlgKyoung::CDlgKyoung(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgKyoung"));
    setWindowTitle(QStringLiteral("경유지 설정"));
    auto* grid = new QGridLayout(this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("820"));
    m_search = new QPushButton(QStringLiteral("검색"), this);
    m_search->setObjectName(QStringLiteral("432"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("995"));
    // The rows must stay in the order they were added, because Entries reads them from top to
    // bottom into the joined text.
    m_list->setSortingEnabled(false);
    auto* del = new QPushButton(QStringLiteral("삭제"), this);
    del->setObjectName(QStringLiteral("421"));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("462"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {m_search, del, ok, close})
        b->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("경유지 : "), this), 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(m_search, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("목    록 : "), this), 1, 0);
    grid->addWidget(m_list, 1, 1, 3, 1);
    grid->addWidget(del, 1, 2);
    grid->addWidget(ok, 2, 2);
    grid->addWidget(close, 3, 2);
    connect(m_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(del, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnConfirm(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
}

CDlgKyoung::~CDlgKyoung() = default;

void CDlgKyoung::OnInitDialog()
{
    m_list->clear();
    m_strDong.clear();
    // Splitting an empty text gives one empty string, not none, so without this test an empty
    // m_strKyoung would show a blank row. "A/B" gives two rows.
    if (!m_strKyoung.isEmpty())
        m_list->addItems(m_strKyoung.split(QLatin1Char('/')));
    DoDataExchange(false);
}

void CDlgKyoung::DoDataExchange(bool save)
{
    if (save)
        m_strDong = m_edit->text();
    else
        m_edit->setText(m_strDong);
}

void CDlgKyoung::Search()
{
    DoDataExchange(true);
    if (!m_pFindWord)
        m_pFindWord = new CDlgFindWord(this, this);
    // A popup that still has its window is sent the clear message and keeps its place; otherwise
    // the window is created and moved to the lower left corner of the dong edit.
    if (m_pFindWord->HasWindow()) {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    } else {
        m_pFindWord->Create();
        m_pFindWord->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    }
    m_pFindWord->m_strKind = QString::fromUtf8(kTag);
    // one hit is not taken at once: the operator still picks it
    if (m_pFindWord->SearchUserData(m_strDong) > 0) {
        m_pFindWord->show();
        m_pFindWord->raise();
        m_pFindWord->activateWindow();
        m_pFindWord->List()->setFocus();
    } else {
        AfxMessageBox(QStringLiteral("입력된 동정보가 없습니다."));
    }
    // The edit is emptied whether or not anything was found, ready for the next place.
    m_strDong.clear();
    DoDataExchange(false);
}

void CDlgKyoung::OnViaPicked()
{
    if (!m_pFindWord)
        return;
    m_pFindWord->hide();
    const int row = m_pFindWord->m_nSelected;
    // The popup is already hidden at this point, but without a selected row nothing is appended.
    if (!m_pFindWord->SelectedRow())
        return;
    m_list->addItem(m_pFindWord->GetItemText(row, CDlgFindWord::ColDong));
    activateWindow();
    m_edit->setFocus();
}

void CDlgKyoung::AddTyped()
{
    DoDataExchange(true);
    m_list->addItem(m_strDong);
    m_strDong.clear();
    DoDataExchange(false);
}

void CDlgKyoung::OnBnClickedDelete()
{
    const int row = m_list->currentRow();
    // A list can have a current row that is not selected, so the row number alone does not show
    // that the operator chose one.
    if (row < 0 || !m_list->currentItem() || !m_list->currentItem()->isSelected()) {
        AfxMessageBox(QStringLiteral("선택된 내용이 없습니다."));
        return;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeItem(row);
}

QStringList CDlgKyoung::Entries() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

void CDlgKyoung::OnConfirm()
{
    m_strKyoung = Entries().join(QLatin1Char('/'));
    accept();
}

// accept() and reject() both end up here, so this one override closes the popup after OnConfirm,
// 닫기 and Esc alike.
void CDlgKyoung::done(int result)
{
    if (m_pFindWord && m_pFindWord->HasWindow())
        m_pFindWord->close();
    QDialog::done(result);
}

// A line edit passes Enter on to its parent, which brings it here. Returning without the base
// class keeps QDialog from looking for a default button to press.
void CDlgKyoung::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        AddTyped();
        return;
    }
    QDialog::keyPressEvent(event);
}

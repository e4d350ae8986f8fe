/*
 * A small dialog that edits a fare and a memo held in two public fields. The caller sets m_nCost
 * and m_strMemo and then runs OnInitDialog, which the constructor does not call, to copy them into
 * the edits. OnOK checks the typed fare and writes both fields back before it accepts; leaving by
 * the other button or Esc keeps them as they were.
 */
#include "orders/entry/CDlgCuAddCost.h"

#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void Tint(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

CDlgCuAddCost::CDlgCuAddCost(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgCuAddCost"));
    setWindowTitle(QStringLiteral("고객 요금 변경"));
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);
    m_cost = new QLineEdit(this);
    m_cost->setObjectName(QStringLiteral("789"));
    m_cost->setAlignment(Qt::AlignRight);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("864"));
    for (QWidget* w : {static_cast<QWidget*>(m_cost), static_cast<QWidget*>(m_memo)})
        Tint(w, QColor(234, 251, 207));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("462"));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {ok, close})
        b->setAutoDefault(false);
    auto* costLabel = new QLabel(QStringLiteral("고객 요금 :"), this);
    auto* memoLabel = new QLabel(QStringLiteral("메         모 :"), this);
    for (QLabel* l : {costLabel, memoLabel}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(237, 247, 254));
        l->setPalette(p);
        // A QLabel inside a window does not paint its own Window colour unless auto-fill is on;
        // without this the palette set above would not show.
        l->setAutoFillBackground(true);
    }
    grid->addWidget(costLabel, 0, 0);
    grid->addWidget(m_cost, 0, 1, 1, 2);
    grid->addWidget(memoLabel, 1, 0);
    grid->addWidget(m_memo, 1, 1, 1, 2);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(close, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCuAddCost::OnInitDialog()
{
    m_cost->setText(QString::number(m_nCost));
    m_memo->setPlainText(m_strMemo);
    if (QWidget* p = parentWidget()) {
        // top-left 240 pixels left of the owner's right edge, 276 below its top
        const QRect client = p->contentsRect();
        // QRect::right() is left + width - 1, so 1 is added back: for a client rectangle 1024 wide
        // starting at 0, x is 1023 + 1 - 240 = 784. The point is mapped because move() on a
        // top-level window takes screen coordinates.
        move(p->mapToGlobal(QPoint(client.right() + 1 - 240, client.top() + 276)));
    }
}

bool CDlgCuAddCost::OnOK()
{
    bool ok = false;
    // toInt fails on empty text, on "1,000" and on a number too large for int, so those get the
    // first message; 10000000 parses and is refused by the range check below.
    const int cost = m_cost->text().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
        m_cost->setFocus();
        return false;
    }
    if (cost < 0 || cost > kMaxCost) {
        AfxMessageBox(QStringLiteral("0에서 %1 사이의 정수를 입력하십시오.").arg(kMaxCost), MB_ICONEXCLAMATION);
        m_cost->setFocus();
        return false;
    }
    m_nCost = cost;
    m_strMemo = m_memo->toPlainText();
    accept();
    return true;
}

void CDlgCuAddCost::keyPressEvent(QKeyEvent* event)
{
    // Enter does nothing here
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

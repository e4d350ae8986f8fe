/*
 * Asks the operator to choose between rider and company and leaves the answer in m_nResult. The
 * caller sets m_strMessage and m_nMode before the first show, because showEvent has OnInitDialog
 * read them just once. Either choice stores its result before accept ends the dialog; the close
 * button, Escape and the window frame go through reject, which sets the result to none.
 */
#include "orders/board/CDlgOrderCancel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CDlgOrderCancel::CDlgOrderCancel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("오더 취소"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QString::number(IDC_PICTURE));
    m_labelMessage = new QLabel(QStringLiteral("본 오더는"), this);
    m_labelMessage->setObjectName(QString::number(IDC_MESSAGE));
    // Plain text shows characters such as < in the message as they are, not as rich text markup.
    m_labelMessage->setTextFormat(Qt::PlainText);
    m_labelMessage->setWordWrap(true);
    m_btnRider = new QPushButton(QStringLiteral("기사 접수"), this);
    m_btnRider->setObjectName(QString::number(IDC_RIDER));
    m_btnCompany = new QPushButton(QStringLiteral("퀵사 접수"), this);
    m_btnCompany->setObjectName(QStringLiteral("1"));
    m_btnClose = new QPushButton(QStringLiteral("닫기"), this);
    m_btnClose->setObjectName(QStringLiteral("2"));
    // Enter chooses nothing: no button takes it as the default.
    for (QPushButton* b : {m_btnRider, m_btnCompany, m_btnClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m_picture);
    top->addWidget(m_labelMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnRider);
    buttons->addWidget(m_btnCompany);
    buttons->addWidget(m_btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(m_btnCompany, &QPushButton::clicked, this, &CDlgOrderCancel::OnCompany);
    connect(m_btnRider, &QPushButton::clicked, this, &CDlgOrderCancel::OnRider);
    connect(m_btnClose, &QPushButton::clicked, this, &CDlgOrderCancel::OnClose);
}

void CDlgOrderCancel::OnInitDialog()
{
    m_bInitialised = true;
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    m_labelMessage->setText(m_strMessage);
    // The whole question shows: the box takes the height its lines need.
    m_labelMessage->setMinimumWidth(320);
    // The mode changes wording only: above 0 the window speaks of 재대기, otherwise of 재접수. The
    // results are the same in both.
    if (m_nMode > 0) {
        setWindowTitle(QStringLiteral("오더 재대기"));
        m_btnRider->setText(QStringLiteral("기사 대기"));
        m_btnCompany->setText(QStringLiteral("퀵사 대기"));
    } else {
        setWindowTitle(QStringLiteral("오더 재접수"));
        m_btnRider->setText(QStringLiteral("기사 접수"));
        m_btnCompany->setText(QStringLiteral("퀵사 접수"));
    }
    // Comes last, since the size depends on the message, its least width and the button texts set
    // above.
    adjustSize();
}

void CDlgOrderCancel::showEvent(QShowEvent* event)
{
    // A caller may have run OnInitDialog already; a later show keeps the texts of the first run.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgOrderCancel::OnCompany()
{
    m_nResult = ResultCompany;
    accept();
}

void CDlgOrderCancel::OnRider()
{
    m_nResult = ResultRider;
    accept();
}

void CDlgOrderCancel::OnClose()
{
    reject();
}

void CDlgOrderCancel::reject()
{
    // Also clears a choice left over from an earlier run of the same dialog object.
    m_nResult = ResultNone;
    QDialog::reject();
}

void CDlgOrderCancel::keyPressEvent(QKeyEvent* event)
{
    // QDialog would look for a default button on Enter. The key is accepted here, so it neither
    // gets that far nor travels on to a parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "mainframe/CPaneSms.h"

#include "controls/CDlgChar.h"
#include "core/CodePage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <utility>

CPaneSms::CPaneSms(QWidget* parent) : QWidget(parent)
{
    QFont font(QStringLiteral("굴림체"));
    font.setPixelSize(12);
    setFont(font);

    m_editMessage = new QPlainTextEdit(this);
    m_editMessage->setObjectName(QString::number(IDC_MESSAGE));
    m_editMessage->setGeometry(30, 32, 110, 100);
    connect(m_editMessage, &QPlainTextEdit::textChanged, this, [this] { ApplyByteLimit(true); });

    m_btnSymbol = new QPushButton(QStringLiteral("특수기호"), this);
    m_btnSymbol->setObjectName(QString::number(IDC_SYMBOL));
    m_btnSymbol->setGeometry(20, 142, 70, 22);
    connect(m_btnSymbol, &QPushButton::clicked, this, &CPaneSms::OnSymbol);

    m_editNumber = new QLineEdit(this);
    m_editNumber->setObjectName(QString::number(IDC_NUMBER));

    m_listSend = new QListWidget(this);
    m_listSend->setObjectName(QString::number(IDC_SEND_LIST));
    m_listSend->setSortingEnabled(false);

    setMinimumSize(180, 320);
    resize(190, 420);
    writeControls();
}

CPaneSms::~CPaneSms()
{
    if (CDlgChar* dlg = std::exchange(m_pDlgChar, nullptr)) {
        dlg->DetachOwner();
        delete dlg;
    }
}

void CPaneSms::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    m_editNumber->setGeometry(18, 192, qMax(40, w - 36), 22);
    m_listSend->setGeometry(18, 236, qMax(40, w - 36), qMax(30, h - 236 - 52));
}

QRect CPaneSms::CountArea() const { return QRect(28, height() - 50, 152, 32); }

void CPaneSms::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const int ascent = p.fontMetrics().ascent();
    p.drawText(63, 10 + ascent, m_strCount);
    p.drawText(18, 172 + ascent, QStringLiteral("회신번호"));
    p.drawText(18, 218 + ascent, QStringLiteral("발송리스트"));
    p.drawText(30, height() - 28 + ascent, QStringLiteral("   %1건").arg(m_nSendCount));
}

void CPaneSms::readControls()
{
    m_strMessage = m_editMessage->toPlainText();
    m_strNumber = m_editNumber->text();
}

void CPaneSms::writeControls()
{
    if (m_editMessage->toPlainText() != m_strMessage) {
        const QSignalBlocker block(m_editMessage);
        m_editMessage->setPlainText(m_strMessage);
    }
    m_editNumber->setText(m_strNumber);
}

void CPaneSms::UpdateSendCount()
{
    m_nSendCount = m_listSend->count();
    m_strNumber.clear();
    writeControls();
    update(CountArea());
}

int CPaneSms::AnsiLength(const QString& text) { return int(WideToAnsi(text).size()); }

QString CPaneSms::CutToBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const int b = int(WideToAnsi(text.mid(i, n)).size());
        if (bytes + b > maxBytes)
            break;
        bytes += b;
        i += n;
    }
    return text.left(i);
}

void CPaneSms::ApplyByteLimit(bool moveCaret)
{
    QString msg = m_editMessage->toPlainText();
    int bytes = AnsiLength(msg);
    if (bytes > kMaxBytes) {
        msg = CutToBytes(msg, kMaxBytes);
        bytes = AnsiLength(msg);
        {
            const QSignalBlocker block(m_editMessage);
            m_editMessage->setPlainText(msg);
        }
        if (moveCaret) {
            QTextCursor c = m_editMessage->textCursor();
            c.setPosition(int(qMin<qsizetype>(kMaxBytes, msg.size())));
            m_editMessage->setTextCursor(c);
        }
    }
    m_strMessage = msg;
    m_strCount = QString::asprintf("%2d/80", bytes);
    update(CounterArea());
}

void CPaneSms::InsertText(const QString& text)
{
    readControls();
    m_editMessage->setFocus();
    {
        // One limit check after the insertion, not one per change signal.
        const QSignalBlocker block(m_editMessage);
        QTextCursor c = m_editMessage->textCursor();
        c.insertText(text);
        m_editMessage->setTextCursor(c);
    }
    ApplyByteLimit(true);
}

void CPaneSms::OnSymbol()
{
    if (!m_pDlgChar) {
        m_pDlgChar = new CDlgChar(this);
        m_pDlgChar->OnInitDialog();
    }
    m_pDlgChar->move(mapToGlobal(QPoint(rect().right() + 1 + 10, rect().top() + 6)));
    m_pDlgChar->show();
    m_pDlgChar->raise();
}

void CPaneSms::OnCharDialogDestroyed(CDlgChar* dlg)
{
    if (m_pDlgChar == dlg)
        m_pDlgChar = nullptr;
}

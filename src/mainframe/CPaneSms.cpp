/*
 * Lets the user write a short message, shows its size in bytes and lays out the recipient list and
 * callback number that go with it. Each edit of the message runs ApplyByteLimit, which cuts the
 * text, stores it in m_strMessage and renews the counter that paintEvent draws. Code that changes
 * the text itself blocks the edit's signals and then sees to the limit once. The symbol picker is
 * a separate window held in m_pDlgChar, and pane and picker tell each other when one of them goes
 * away.
 */
#include "mainframe/CPaneSms.h"

#include "controls/CDlgChar.h"
#include "core/CodePage.h"
#include "platform/ClientLook.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <utility>

CPaneSms::CPaneSms(QWidget* parent) : QWidget(parent)
{
    QFont font = ClientLook::Font(QStringLiteral("굴림체"));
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

    m_btnSend = new QPushButton(QStringLiteral("문자전송"), this);
    m_btnSend->setObjectName(QString::number(IDC_SEND));
    m_btnSend->setGeometry(96, 142, 70, 22);
    connect(m_btnSend, &QPushButton::clicked, this, &CPaneSms::SendSms);

    m_comboCallback = new QComboBox(this);
    m_comboCallback->setObjectName(QString::number(IDC_CALLBACK));
    m_comboCallback->setEditable(true);
    // Once a callback number is chosen the user can go on typing the message.
    connect(m_comboCallback, &QComboBox::activated, this, [this] { m_editMessage->setFocus(); });

    m_editNumber = new QLineEdit(this);
    m_editNumber->setObjectName(QString::number(IDC_NUMBER));
    connect(m_editNumber, &QLineEdit::returnPressed, this, &CPaneSms::OnAddNumber);

    m_btnAdd = new QPushButton(QStringLiteral("▼"), this);
    m_btnAdd->setObjectName(QString::number(IDC_ADD));
    connect(m_btnAdd, &QPushButton::clicked, this, &CPaneSms::OnAddNumber);
    m_btnRemove = new QPushButton(QStringLiteral("X"), this);
    m_btnRemove->setObjectName(QString::number(IDC_REMOVE));
    connect(m_btnRemove, &QPushButton::clicked, this, &CPaneSms::OnRemoveSelected);

    m_listSend = new QListWidget(this);
    m_listSend->setObjectName(QString::number(IDC_SEND_LIST));
    // The list keeps the order of entry; SendSms takes item 0 as the first recipient.
    m_listSend->setSortingEnabled(false);

    m_btnClear = new QPushButton(QStringLiteral("전체삭제"), this);
    m_btnClear->setObjectName(QString::number(IDC_CLEAR));
    connect(m_btnClear, &QPushButton::clicked, this, &CPaneSms::ClearRecipients);

    // The Delete key removes the selected recipient wherever the focus is,
    // and then goes on to the focused control.
    for (QWidget* w : {static_cast<QWidget*>(m_editMessage), static_cast<QWidget*>(m_editNumber),
                       static_cast<QWidget*>(m_listSend), static_cast<QWidget*>(m_comboCallback),
                       static_cast<QWidget*>(m_btnSymbol), static_cast<QWidget*>(m_btnSend)})
        w->installEventFilter(this);
    installEventFilter(this);

    setMinimumSize(180, 320);
    resize(190, 420);
    writeControls();
}

CPaneSms::~CPaneSms()
{
    // The member is emptied before the delete, so an OnCharDialogDestroyed call made meanwhile
    // finds no match and does nothing.
    if (CDlgChar* dlg = std::exchange(m_pDlgChar, nullptr)) {
        dlg->DetachOwner();
        delete dlg;
    }
}

void CPaneSms::resizeEvent(QResizeEvent*)
{
    const int w = width();
    const int h = height();
    // Only widths and the lower part follow the pane. At 190 by 420 the number edit spans 18 to
    // 124, the two buttons start at 126 and 150, and the list is 132 high. The qMax floors keep
    // sizes positive in a small pane.
    m_comboCallback->setGeometry(70, 168, qMax(40, w - 88), 22);
    m_editNumber->setGeometry(18, 192, qMax(40, w - 36 - 48), 22);
    m_btnAdd->setGeometry(w - 18 - 46, 192, 22, 22);
    m_btnRemove->setGeometry(w - 18 - 22, 192, 22, 22);
    m_listSend->setGeometry(18, 236, qMax(40, w - 36), qMax(30, h - 236 - 52));
    m_btnClear->setGeometry(w - 18 - 64, h - 46, 64, 22);
}

// Measured from the bottom edge, as the count line in paintEvent is.
QRect CPaneSms::CountArea() const { return QRect(28, height() - 50, 152, 32); }

void CPaneSms::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    // drawText takes the baseline, so adding the ascent lets the y values below name the top of
    // each text.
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
    m_strCallback = m_comboCallback->currentText();
}

void CPaneSms::writeControls()
{
    // An unchanged message isn't set again, since setPlainText would reset the caret and the undo
    // history.
    if (m_editMessage->toPlainText() != m_strMessage) {
        const QSignalBlocker block(m_editMessage);
        m_editMessage->setPlainText(m_strMessage);
    }
    m_editNumber->setText(m_strNumber);
    if (m_comboCallback->currentText() != m_strCallback)
        m_comboCallback->setEditText(m_strCallback);
}

// writeControls also puts m_strCallback back into its combo, so a caller that must keep a callback
// number just typed calls readControls first.
void CPaneSms::UpdateSendCount()
{
    m_nSendCount = m_listSend->count();
    m_strNumber.clear();
    writeControls();
    update(CountArea());
}

int CPaneSms::AnsiLength(const QString& text) { return int(WideToAnsi(text).size()); }

// Adds up the bytes character by character and stops at the first one that doesn't fit, even if a
// later one would. With 79 of 80 bytes used, a two-byte character makes 81 and is left out whole.
QString CPaneSms::CutToBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured and kept as one unit, so the cut can't split it; a lone
        // surrogate counts by itself.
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
            // Without the blocker, setPlainText would emit textChanged and enter this method
            // again.
            const QSignalBlocker block(m_editMessage);
            m_editMessage->setPlainText(msg);
        }
        if (moveCaret) {
            QTextCursor c = m_editMessage->textCursor();
            // setPlainText leaves the caret at the start, so it is moved to the end. Positions
            // count characters, not bytes: 40 two-byte characters fill the limit and the caret
            // goes to 40.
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
        // The edit hands out a copy of its cursor, so the copy must be set back for the caret to
        // follow the inserted text.
        QTextCursor c = m_editMessage->textCursor();
        c.insertText(text);
        m_editMessage->setTextCursor(c);
    }
    ApplyByteLimit(true);
}

void CPaneSms::OnSymbol()
{
    // The picker is set up once and then just moved and raised, so a second click brings back the
    // same window.
    if (!m_pDlgChar) {
        m_pDlgChar = new CDlgChar(this);
        m_pDlgChar->OnInitDialog();
    }
    // rect().right() is the width less one: in a pane 190 wide the picker starts at x 200, ten
    // pixels beyond the edge.
    m_pDlgChar->move(mapToGlobal(QPoint(rect().right() + 1 + 10, rect().top() + 6)));
    m_pDlgChar->show();
    m_pDlgChar->raise();
}

void CPaneSms::OnCharDialogDestroyed(CDlgChar* dlg)
{
    // After this the next OnSymbol makes a new picker; another dialog's notice leaves the current
    // one alone.
    if (m_pDlgChar == dlg)
        m_pDlgChar = nullptr;
}

/*
 * Swaps a line edit between its cue look and its normal look as focus and text change. Init sets
 * fonts, cue and colours and switches the focus handling on; after that, focus-in clears the cue
 * and takes the lighter background, while focus-out restores the normal background and, in a blank
 * field, the cue. RefreshCue picks font and text colour from the current text, and ApplyColors
 * carries the stored colours into the palette.
 */
#include "controls/CJmEdit.h"

#include "platform/ClientLook.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
constexpr COLORREF kSysWindowText = 0x1000000u + COLOR_WINDOWTEXT;
constexpr COLORREF kCueText = RGB(192, 192, 192);

// Capped at 255, the largest channel value: 250 gives 255, not 260.
int Brighten(int channel) { return std::min(channel + 10, 255); }
} // namespace

CJmEdit::CJmEdit(QWidget* parent) : QLineEdit(parent), m_crText(kSysWindowText) {}

int CJmEdit::Init(int nID, QWidget* pParent, const QString& strCue, COLORREF crBack, int nPointSize,
                  int nOwnerValue)
{
    Q_UNUSED(nOwnerValue);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    // 9 points at 96 dpi give 864 / 72 = 12 pixels; dividing first would truncate 9 / 72 to 0.
    const int pixels = nPointSize * dpi / 72; // multiply, then divide
    m_fontText = ClientLook::Font(QStringLiteral("굴림체"));
    m_fontText.setPixelSize(std::max(pixels, 1));
    m_fontText.setWeight(nPointSize > 14 ? QFont::Bold : QFont::Normal);
    m_fontCue = m_fontText;
    m_fontCue.setWeight(QFont::Normal);
    m_fontCue.setItalic(true);

    if (!pParent || (parentWidget() && !pParent->isAncestorOf(this)))
        return 0;
    if (!parentWidget())
        setParent(pParent);
    m_nCtrlId = nID;
    if (objectName().isEmpty())
        setObjectName(QString::number(nID));

    m_strCue = strCue;
    setText(m_strCue);
    RefreshCue();
    m_crBack = m_crNormal = crBack;
    m_crFocus = RGB(Brighten(GetRValue(crBack)), Brighten(GetGValue(crBack)), Brighten(GetBValue(crBack)));
    m_bInit = true;
    ApplyColors();
    return 1;
}

void CJmEdit::SetText(const QString& strText)
{
    setText(strText);
    RefreshCue();
}

QString CJmEdit::GetText() const
{
    const QString trimmed = text().trimmed();
    // Compared by content, so typed text equal to the cue also reads as empty.
    return trimmed == m_strCue ? QString() : trimmed;
}

void CJmEdit::RefreshCue()
{
    // Text made of spaces alone counts as empty and gives way to the cue.
    if (text().trimmed().isEmpty())
        setText(m_strCue);
    if (text() == m_strCue) {
        setFont(m_fontCue);
        m_crText = kCueText;
    } else {
        setFont(m_fontText);
        m_crText = kSysWindowText;
    }
    ApplyColors();
    update();
}

void CJmEdit::ApplyColors()
{
    // Until Init has supplied the colours, the palette stays untouched.
    if (!m_bInit)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, ColorFromColorref(m_crText));
    pal.setColor(QPalette::Base, ColorFromColorref(m_crBack));
    setPalette(pal);
}

void CJmEdit::focusInEvent(QFocusEvent* e)
{
    if (m_bInit) {
        setFont(m_fontText);
        m_crText = kSysWindowText;
        if (text() == m_strCue)
            setText(QString());
        m_crBack = m_crFocus;
        ApplyColors();
        update();
    }
    QLineEdit::focusInEvent(e);
}

void CJmEdit::focusOutEvent(QFocusEvent* e)
{
    if (m_bInit) {
        RefreshCue();
        m_crBack = m_crNormal;
        ApplyColors();
        update();
    }
    QLineEdit::focusOutEvent(e);
}

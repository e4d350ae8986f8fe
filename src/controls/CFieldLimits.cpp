/*
 * Checks registered edits in the order they were added and stops at the first whose text is too
 * long. Lengths are counted in code points while Qt positions are UTF-16 units, so the limit is
 * converted to an index before the excess is selected. The fields are plain pointers and must
 * outlive the checks.
 */
#include "controls/CFieldLimits.h"

#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// Characters as the server counts them (a pair of surrogates is one).
int Characters(const QString& text)
{
    return int(text.toUcs4().size());
}

// The index in `text` where its n-th character starts.
int IndexOfCharacter(const QString& text, int n)
{
    // For "a", a surrogate pair and "b", n = 2 steps 1 and then 2 units and gives 3. A larger n
    // stops at the end of the text.
    int index = 0;
    for (int i = 0; i < n && index < text.size(); ++i)
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return index;
}

} // namespace

void CFieldLimits::Add(QWidget* field, int maxLength, const QString& label)
{
    if (field)
        m_fields.push_back({field, maxLength, label});
}

QString CFieldLimits::TooLongText(const QString& label, int maxLength, int length)
{
    return QStringLiteral("%1: %2자까지 저장할 수 있습니다 (지금 %3자).\n\n넘는 부분을 줄여 주세요.")
        .arg(label)
        .arg(maxLength)
        .arg(length);
}

bool CFieldLimits::RefuseTooLong() const
{
    for (const tagField& f : m_fields) {
        auto* line = qobject_cast<QLineEdit*>(f.field);
        auto* text = qobject_cast<QPlainTextEdit*>(f.field);
        // A widget of another kind reads as empty and passes any limit of 0 or more, so past the
        // length test one of the two pointers is set.
        const QString typed = line ? line->text() : text ? text->toPlainText() : QString();
        const int length = Characters(typed);
        if (length <= f.nMaxLength)
            continue;
        AfxMessageBox(TooLongText(f.strLabel, f.nMaxLength, length), MB_ICONWARNING);
        f.field->setFocus();
        const int cut = IndexOfCharacter(typed, f.nMaxLength);
        if (line) {
            line->setSelection(cut, int(typed.size()) - cut);
        } else {
            QTextCursor cursor = text->textCursor();
            // The first call drops the anchor at the limit, the second stretches the selection to
            // the end.
            cursor.setPosition(cut);
            cursor.setPosition(int(typed.size()), QTextCursor::KeepAnchor);
            text->setTextCursor(cursor);
        }
        return true;
    }
    return false;
}

#pragma once
// Edit field of a dialog that shows a grey italic cue while it is empty and
// has no focus, and paints its background in its own colours (a lighter one
// while focused). The cue stands in the field as its text; GetText never
// returns it.
#include "platform/ColorRef.h"

#include <QFont>
#include <QLineEdit>

class CJmEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CJmEdit(QWidget* parent = nullptr);

    // Attaches the field to its dialog with the cue, the background colour
    // and the font size; nOwnerValue is kept for the caller and never read.
    // Nonzero on success, 0 when the field does not belong to pParent.
    int Init(int nID, QWidget* pParent, const QString& strCue, COLORREF crBack, int nPointSize,
             int nOwnerValue = 0);
    void SetText(const QString& strText);
    // The text trimmed; empty when it is the cue.
    QString GetText() const;

    bool IsInitialised() const { return m_bInit; }
    bool IsCueStyle() const { return m_crText == RGB(192, 192, 192); }
    COLORREF TextColor() const { return m_crText; }
    COLORREF CurrentBackground() const { return m_crBack; }
    COLORREF NormalBackground() const { return m_crNormal; }
    COLORREF FocusBackground() const { return m_crFocus; }
    const QFont& TextFont() const { return m_fontText; }
    const QFont& CueFont() const { return m_fontCue; }
    const QString& Cue() const { return m_strCue; }
    int CtrlId() const { return m_nCtrlId; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void RefreshCue();
    void ApplyColors();

    QFont m_fontCue;
    QFont m_fontText;
    QString m_strCue;
    COLORREF m_crText;
    COLORREF m_crBack = COLORREF(-1);
    COLORREF m_crNormal = COLORREF(-1);
    COLORREF m_crFocus = RGB(0, 255, 0);
    bool m_bInit = false;
    int m_nCtrlId = 0;
};

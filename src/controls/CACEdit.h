#pragma once
// Autocomplete field: an edit (or the edit part of a combo box) that opens a
// drop list of matching candidates while the operator types, shows a grey
// italic cue while empty and unfocused, and tells its parent window what was
// taken through IACEditNotify (UM_ACEDIT_NOTIFY).
#include "controls/IACEditNotify.h"
#include "platform/ColorRef.h"

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <memory>

class CAData;
class CACListWnd;

class CACEdit : public QLineEdit, public IACEditNotify
{
    Q_OBJECT
public:
    enum Kind { KindNone = -1, KindEdit = 1, KindCombo = 2 };
    static constexpr int kModeMatchAnywhere = 0x20;

    explicit CACEdit(QWidget* parent = nullptr);
    ~CACEdit() override;

    // Attaches the field to its dialog. Nonzero on success. pOwner and nOwnerValue
    // are the owner's bookkeeping and never read here.
    int Init(int nID, QWidget* pParent, void* pOwner, const QString& strCue, COLORREF crBack,
             int nPointSize, int nOwnerValue = 0);
    void SetText(const QString& strText);
    // The text trimmed; empty when it is the cue.
    QString GetText() const;
    // The drop list takes ownership.
    void AddData(std::unique_ptr<CAData> data);
    void RemoveAllData();

    // Value of the candidate the field stands for, -1 when none.
    int m_nSelValue = -1;

    // The drop list's click arrives here as ACN_SELECT.
    long OnACEditNotify(int nCode, int nCtrlId) override;

    // Key handling shared by the key routing; may rewrite nKey. True when consumed.
    bool HandleKey(int& nKey);
    void OnTextChange();
    // The text with a letter still in composition at the caret.
    QString EditText() const;
    void SetMode(int nFlags);
    void RefreshCue();

    CACListWnd* ListWnd() const { return m_pList.data(); }
    // The widget the list hangs under: the combo box for the combo kind.
    QWidget* FieldWidget();
    int Kind() const { return m_nKind; }
    int CtrlId() const { return m_nCtrlId; }
    bool IsInitialised() const { return m_bInit; }
    bool IsCueStyle() const { return m_crText == RGB(192, 192, 192); }
    COLORREF CurrentBackground() const { return m_crBack; }
    COLORREF NormalBackground() const { return m_crNormal; }
    COLORREF FocusBackground() const { return m_crFocus; }
    const QFont& TextFont() const { return m_fontText; }
    const QFont& CueFont() const { return m_fontCue; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void CreateDropList();
    long Notify(int nCode);
    void SetWindowText(const QString& strText);
    void ApplyColors();
    void HideList();
    bool ListShown() const;

    QString m_strCue;
    COLORREF m_crText;
    COLORREF m_crBack = COLORREF(-1);
    COLORREF m_crNormal = COLORREF(-1);
    COLORREF m_crFocus = RGB(0, 255, 0);
    bool m_bInit = false;
    QFont m_fontCue;
    QFont m_fontText;
    QPointer<CACListWnd> m_pList;
    QString m_strEdit;
    QString m_strPreedit; // letter still in composition
    bool m_bNavMark = false;
    int m_nMode = 0;
    bool m_bBusy = false;
    int m_nKind = KindNone;
    bool m_bFocused = false;
    int m_nCtrlId = 0;
    QPointer<QWidget> m_pParentWnd;
};

#pragma once
// The symbol picker: a modeless tool window of 70 symbol cells; a picked
// symbol goes to the owning SMS compose pane. Escape or the close box
// destroys it.
#include <QDialog>
#include <QPointer>

class ISmsComposer;

class CDlgChar : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1209, IDC_FIRST_CELL = 10000 };
    static constexpr int kCount = 70;
    static const char16_t kSymbols[kCount];

    explicit CDlgChar(ISmsComposer* owner);
    ~CDlgChar() override;

    void OnInitDialog();
    void DetachOwner()
    {
        m_pOwnerWidget = nullptr;
        m_pOwner = nullptr;
    }

    void accept() override;   // Enter does nothing
    void reject() override;   // Escape and the close box destroy the picker

protected:
    bool event(QEvent* e) override;

private:
    void OnCharPicked(char16_t ch);

    // The owner while its widget lives.
    QPointer<QWidget> m_pOwnerWidget;
    ISmsComposer* m_pOwner = nullptr;
    ISmsComposer* Owner() const { return m_pOwnerWidget ? m_pOwner : nullptr; }
    bool m_bInitialised = false;
};

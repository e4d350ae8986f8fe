#pragma once
// The SMS compose pane: one message of at most 80 bytes in the ANSI code
// page, and the list of recipient numbers.
#include "controls/ISmsComposer.h"

#include <QString>
#include <QWidget>

class CDlgChar;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CPaneSms : public QWidget, public ISmsComposer {
    Q_OBJECT
public:
    enum {
        IDD = 1304,
        IDC_MESSAGE = 867,
        IDC_SYMBOL = 396,
        IDC_NUMBER = 940,
        IDC_SEND_LIST = 1015,
    };
    static constexpr int kMaxBytes = 80;

    explicit CPaneSms(QWidget* parent = nullptr);
    ~CPaneSms() override;

    // Counts the recipients list, empties the number field, writes the
    // members to the controls and repaints the count.
    void UpdateSendCount() override;
    // Replaces the message edit's selection with `text` and applies the
    // 80-byte limit.
    void InsertText(const QString& text) override;
    // Command "특수기호": opens (at most one) symbol picker beside the pane.
    void OnSymbol();

    // Data exchange: members from the controls, and back.
    void readControls();
    void writeControls();

    QListWidget* RecipientList() const override { return m_listSend; }
    QWidget* ComposerWidget() override { return this; }
    QPlainTextEdit* MessageEdit() const { return m_editMessage; }
    CDlgChar* CharDialog() const { return m_pDlgChar; }
    // The picker tells the pane that it is gone.
    void OnCharDialogDestroyed(CDlgChar* dlg) override;

    // Byte length of a text in the ANSI code page.
    static int AnsiLength(const QString& text);
    // The longest start of `text` that fits in maxBytes of the ANSI code
    // page, cut between characters.
    static QString CutToBytes(const QString& text, int maxBytes);

    QString m_strMessage;
    QString m_strCount = QStringLiteral(" 0/80");
    QString m_strNumber;
    int m_nSendCount = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyByteLimit(bool moveCaret);
    QRect CounterArea() const { return QRect(0, 0, 200, 200); }
    QRect CountArea() const;

    QPlainTextEdit* m_editMessage = nullptr;
    QPushButton* m_btnSymbol = nullptr;
    QLineEdit* m_editNumber = nullptr;
    QListWidget* m_listSend = nullptr;
    CDlgChar* m_pDlgChar = nullptr;
};

#pragma once
// The message console of the rider windows (the order window's rider card,
// the rider notice, the rider position window): a free text sent to one
// rider by SMS or to the rider's terminal, its CP949 byte counter, and a
// list of saved texts to pick from.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class CPloverApp;
class QComboBox;
class QLabel;
class QPlainTextEdit;

class CRiderMsgConsole : public QObject {
public:
    // The edit holds the message; the counter (may be null) shows its bytes.
    CRiderMsgConsole(CPloverApp& app, QPlainTextEdit* message, QLabel* counter, QObject* parent);

    // The rider messages go to (0: none); asked at each send.
    std::function<int()> m_fnRiderID;
    // The rider's mobile as the window shows it (the server sends to the
    // mobile of the rider's record).
    std::function<QString()> m_fnMobile;
    // What the window does after each send (its rider's orders again).
    std::function<void()> m_fnAfterSend;
    // The text stays after a terminal send unless this is set.
    bool m_bClearAfterTerminal = false;

    void OnSendSms();
    void OnSendTerminal();
    // The counter after each change of the text.
    void UpdateCounter();
    // The byte count of a text in CP949, "%3d".
    static QString CounterText(const QString& text);

    // The longest message to a rider, in characters.
    static constexpr int kMaxMessage = 511;

private:
    bool CheckSend(const QString& text, int riderID);
    void ClearMessage();

    CPloverApp& m_app;
    QPlainTextEdit* m_edit;
    QLabel* m_counter;
};

// A drop-down of saved texts (message texts or remark phrases) that fills
// an edit: add with the duplicate test, delete, pick.
class CSavedTextList : public QObject {
public:
    struct tagEntry {
        int nId = 0;
        QString strText;
    };
    CSavedTextList(QComboBox* list, QPlainTextEdit* target, QObject* parent);

    std::function<std::vector<tagEntry>()> m_fnLoad;
    std::function<void(const QString&)> m_fnAdd;
    std::function<void(int id)> m_fnDelete;
    // Said when 추가 finds the edit empty.
    QString m_strEmptyText;

    // The company's rider message texts, or its remark phrases.
    static CSavedTextList* ForRiderMessages(CPloverApp& app, QComboBox* list, QPlainTextEdit* target,
                                            QObject* parent);
    static CSavedTextList* ForRemarks(CPloverApp& app, QComboBox* list, QPlainTextEdit* target, QObject* parent);

    // The list again, its first entry selected.
    void Load();
    // 추가: the edit's text saved unless empty or listed already; the list
    // again and the edit emptied.
    void OnAdd();
    // 삭제: after the question the selected entry goes, the list is read
    // again and its new first entry lands in the edit. Nothing without an
    // entry.
    void OnDelete();
    // The selected entry's text into the edit, selected, with the focus.
    void OnSelected();

private:
    QComboBox* m_list;
    QPlainTextEdit* m_target;
};

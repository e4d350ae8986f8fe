#pragma once
// "요청사항 답변": an answer to one request.
#include <QDialog>
#include <QString>

class CPloverApp;
class QLineEdit;
class QPlainTextEdit;

class CDlgDemandReply : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1403, IDC_TITLE = 941, IDC_REQUEST = 864, IDC_WRITER = 1406, IDC_ANSWER = 1405, IDC_STATUS = 1404,
        IDC_REPLY = 353,
    };

    explicit CDlgDemandReply(CPloverApp& app, QWidget* parent = nullptr);

    void SetRequest(int requestID, const QString& title, const QString& text, const QString& writer);
    void DoDataExchange(bool save);
    // "답변등록": stores the answer and closes with IDOK; an empty answer or
    // a refusal keeps the dialog open.
    void OnReply();

    int m_nRequestID = 0;
    QString m_strTitle;
    QString m_strRequest;
    QString m_strWriter;
    QString m_strAnswer;
    QString m_strStatus;

    QPlainTextEdit* AnswerEdit() const { return m_answer; }
    QLineEdit* StatusEdit() const { return m_status; }
    QLineEdit* TitleEdit() const { return m_title; }

private:
    CPloverApp& m_app;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_request = nullptr;
    QLineEdit* m_writer = nullptr;
    QPlainTextEdit* m_answer = nullptr;
    QLineEdit* m_status = nullptr;
};

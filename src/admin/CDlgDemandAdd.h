#pragma once
// "요청사항 등록": a new request to the software operator.
#include <QDialog>
#include <QString>

class CPloverApp;
class QLineEdit;
class QPlainTextEdit;

class CDlgDemandAdd : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1399, IDC_TITLE = 941, IDC_REQUEST = 864, IDC_REGISTER = 353 };

    explicit CDlgDemandAdd(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strTitle;
    QString m_strRequest;

    void DoDataExchange(bool save);
    // "등록하기": stores the request and closes with IDOK; empty texts and a
    // failed call keep the dialog open.
    void OnRegister();

    QLineEdit* TitleEdit() const { return m_title; }
    QPlainTextEdit* RequestEdit() const { return m_request; }

private:
    CPloverApp& m_app;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_request = nullptr;
};

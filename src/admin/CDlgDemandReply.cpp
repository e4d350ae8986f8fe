/*
 * Shows one request read-only and stores an answer with a status text for it. The caller hands the
 * request over with SetRequest before running the dialog; OnReply then reads the answer fields,
 * checks them and sends them under the request's id. It closes as accepted only when the server
 * took the answer.
 */
#include "admin/CDlgDemandReply.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CDlgDemandReply::CDlgDemandReply(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("요청사항 답변"));
    CPloverApp::PaintDialogBackground(this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QString::number(IDC_TITLE));
    m_title->setReadOnly(true);
    m_request = new QPlainTextEdit(this);
    m_request->setObjectName(QString::number(IDC_REQUEST));
    m_request->setReadOnly(true);
    m_writer = new QLineEdit(this);
    m_writer->setObjectName(QString::number(IDC_WRITER));
    m_writer->setReadOnly(true);
    m_answer = new QPlainTextEdit(this);
    m_answer->setObjectName(QString::number(IDC_ANSWER));
    m_status = new QLineEdit(this);
    m_status->setObjectName(QString::number(IDC_STATUS));
    m_status->setMaxLength(COfficeService::kDemandStatusLength);
    auto* reply = new QPushButton(QStringLiteral("답변등록"), this);
    reply->setObjectName(QString::number(IDC_REPLY));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Each call fills the next grid row, so five fields use rows 0 to 4 and row is 5 when the
    // buttons are placed. A new field needs only another add() line.
    auto add = [&](const char* label, QWidget* w) {
        layout->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0, Qt::AlignTop);
        layout->addWidget(w, row++, 1, 1, 2);
    };
    add("요청제목:", m_title);
    add("요청내용:", m_request);
    add("등록자명:", m_writer);
    add("처리내용:", m_answer);
    add("처리상태:", m_status);
    layout->addWidget(reply, row, 1);
    layout->addWidget(cancel, row, 2);
    connect(reply, &QPushButton::clicked, this, &CDlgDemandReply::OnReply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Also rewrites the answer and status edits from their members, so anything typed there but not
// yet read back is lost. Call it before the dialog is shown.
void CDlgDemandReply::SetRequest(int requestID, const QString& title, const QString& text, const QString& writer)
{
    m_nRequestID = requestID;
    m_strTitle = title;
    m_strRequest = text;
    m_strWriter = writer;
    DoDataExchange(false);
}

void CDlgDemandReply::DoDataExchange(bool save)
{
    // Only the two editable fields are read back; title, text and writer remain as SetRequest gave
    // them.
    if (save) {
        m_strAnswer = m_answer->toPlainText();
        m_strStatus = m_status->text();
        return;
    }
    m_title->setText(m_strTitle);
    m_request->setPlainText(m_strRequest);
    m_writer->setText(m_strWriter);
    m_answer->setPlainText(m_strAnswer);
    m_status->setText(m_strStatus);
}

void CDlgDemandReply::OnReply()
{
    // The id is 0 until SetRequest has run, and without a request there is nothing to answer.
    if (m_nRequestID < 1)
        return;
    DoDataExchange(true);
    m_strAnswer = m_strAnswer.trimmed();
    // An empty status is allowed and sent as it is; only the answer is required.
    m_strStatus = m_strStatus.trimmed();
    if (m_strAnswer.isEmpty()) {
        ShowMessageBox(QStringLiteral("답변 내용을 입력해 주십시오."), QStringLiteral("알림"));
        return;
    }
    // The multi-line edit has no length limit of its own. The check runs on the trimmed text, the
    // same that is sent.
    if (m_strAnswer.size() > COfficeService::kDemandBodyLength) {
        ShowMessageBox(QStringLiteral("답변 내용은 %1자까지 입력할 수 있습니다.").arg(COfficeService::kDemandBodyLength),
                       QStringLiteral("알림"));
        return;
    }
    // Two kinds of failure come back: a call that did not get through, and a refusal by the
    // service whose message is shown here. Both leave the dialog open with the answer kept.
    const CResult<int> r = COfficeService(m_app).ReplyDemand(m_app.m_nUserID, m_nRequestID, m_strAnswer, m_strStatus);
    if (!r) {
        // A failed call has shown its diagnostics already.
        if (!r.CallFailed())
            ShowMessageBox(r.Message(), QStringLiteral("알림"));
        return;
    }
    ShowMessageBox(QStringLiteral("답변 등록이 완료 되었습니다. "), QString(), MB_ICONINFORMATION);
    accept();
}

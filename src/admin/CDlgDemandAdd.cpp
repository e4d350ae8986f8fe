/*
 * Takes a title and a text and registers them as a new request under the logged-in user.
 * OnRegister pulls both edits into the members, trims and checks them there, and sends them only
 * when all checks pass. The dialog closes as accepted only after the server call succeeded; every
 * refusal returns early with a message and leaves the typed text in place.
 */
#include "admin/CDlgDemandAdd.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CDlgDemandAdd::CDlgDemandAdd(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("요청사항 등록"));
    CPloverApp::PaintDialogBackground(this);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QString::number(IDC_TITLE));
    // The line edit enforces the title's limit while typing. QPlainTextEdit has no such limit, so
    // the body's length is checked in OnRegister.
    m_title->setMaxLength(COfficeService::kDemandTitleLength);
    m_request = new QPlainTextEdit(this);
    m_request->setObjectName(QString::number(IDC_REQUEST));
    auto* add = new QPushButton(QStringLiteral("등록하기"), this);
    add->setObjectName(QString::number(IDC_REGISTER));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    // The casts give the list one element type; without them the two different pointer types could
    // not be deduced for the loop.
    for (QWidget* edit : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_request)})
        edit->setStyleSheet(QStringLiteral("background: white;"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("요구제목:"), this), 0, 0);
    layout->addWidget(m_title, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("요구사항:"), this), 1, 0, Qt::AlignTop);
    layout->addWidget(m_request, 1, 1, 1, 2);
    layout->addWidget(add, 2, 1);
    layout->addWidget(cancel, 2, 2);
    connect(add, &QPushButton::clicked, this, &CDlgDemandAdd::OnRegister);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// True reads the edits into the members, false writes the members to the edits.
void CDlgDemandAdd::DoDataExchange(bool save)
{
    if (save) {
        m_strTitle = m_title->text();
        m_strRequest = m_request->toPlainText();
    } else {
        m_title->setText(m_strTitle);
        m_request->setPlainText(m_strRequest);
    }
}

void CDlgDemandAdd::OnRegister()
{
    DoDataExchange(true);
    // Trimming comes before the checks, so a text of blanks counts as empty and outer blanks do
    // not use up the body's length. Only the members are trimmed; the edits keep what was typed.
    m_strTitle = m_strTitle.trimmed();
    m_strRequest = m_strRequest.trimmed();
    if (m_strTitle.isEmpty()) {
        ShowMessageBox(QStringLiteral("해당 위치를 입력해 주십시오."), QStringLiteral("알림"));
        return;
    }
    if (m_strRequest.isEmpty()) {
        ShowMessageBox(QStringLiteral("요청 내용을 입력해 주십시오."), QStringLiteral("알림"));
        return;
    }
    if (m_strRequest.size() > COfficeService::kDemandBodyLength) {
        ShowMessageBox(QStringLiteral("요청 내용은 %1자까지 입력할 수 있습니다.").arg(COfficeService::kDemandBodyLength),
                       QStringLiteral("알림"));
        return;
    }
    if (!COfficeService(m_app).AddDemand(m_app.m_nUserID, m_strTitle, m_strRequest)) {
        ShowMessageBox(QStringLiteral("네트워크 오류로 인해 접수를 실패 하였습니다.      \n\r잠시 후 다시한번 시도 부탁 "
                                      "드립니다."),
                       QString(), MB_ICONINFORMATION);
        return;
    }
    ShowMessageBox(QStringLiteral("요청 하신 내용이 접수 되었습니다. 감사합니다."), QString(), MB_ICONINFORMATION);
    accept();
}

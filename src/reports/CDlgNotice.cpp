/*
 * The public members carry the notice: writeControls puts them on screen, readControls takes them
 * back, and OnOK copies them into the structure for the service. An id below 1 leads to an add,
 * any other to an edit. The OK button doubles as the permission to save, as LoadNotice disables it
 * and OnOK refuses to run while it is disabled. Which fields are open depends on the company code,
 * checked in OnInitDialog.
 */
#include "reports/CDlgNotice.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgNotice::CDlgNotice(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("공지사항"));
    setObjectName(QString::number(IDD));
    // The date of a new notice is the moment the dialog is built, not the moment it is saved.
    m_dtWritten = QDateTime::currentDateTime();
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboAudience = new QComboBox(this);
    m_comboAudience->setObjectName(QStringLiteral("655"));
    // The item order is the meaning of m_nAudience, because the list index is stored as that
    // value; reordering the items would change what saved notices mean.
    m_comboAudience->addItems({QStringLiteral("전체회사"), QStringLiteral("소속회사"), QStringLiteral("전체기사"),
                               QStringLiteral("소속기사")});
    form->addRow(QStringLiteral("구분"), m_comboAudience);
    m_checkUse = new QCheckBox(QStringLiteral("사용"), this);
    m_checkUse->setObjectName(QStringLiteral("589"));
    form->addRow(QString(), m_checkUse);
    m_editWriter = new QLineEdit(this);
    m_editWriter->setObjectName(QStringLiteral("947"));
    m_editWriter->setMaxLength(39);
    form->addRow(QStringLiteral("작성자"), m_editWriter);
    m_dtPicker = new QDateTimeEdit(this);
    m_dtPicker->setObjectName(QStringLiteral("717"));
    m_dtPicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    // It is not enabled again in this class, so the date is for display and goes back unchanged by
    // the user.
    m_dtPicker->setEnabled(false);
    form->addRow(QStringLiteral("작성일"), m_dtPicker);
    m_editTitle = new QLineEdit(this);
    m_editTitle->setObjectName(QStringLiteral("941"));
    m_editTitle->setMaxLength(511);
    form->addRow(QStringLiteral("제목"), m_editTitle);
    m_editContent = new QPlainTextEdit(this);
    m_editContent->setObjectName(QStringLiteral("867"));
    form->addRow(QStringLiteral("내용"), m_editContent);
    column->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    m_btnOk = buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    m_btnOk->setObjectName(QStringLiteral("1"));
    buttons->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    // The accept role leads to OnOK and not straight to accept, so a failed check or save can keep
    // the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNotice::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    resize(460, 420);
}

bool CDlgNotice::CanEditWriter(int code) { return code == 1 || code == 516 || code == 599 || code == 1930; }

// The writer right includes the audience right but not the reverse: 516 may change both, 657 only
// the audience.
bool CDlgNotice::CanEditAudience(int code) { return CanEditWriter(code) || code == 657 || code == 913; }

// Defaults are written to the controls before loading, so a new notice is ready at once and a
// stored one overwrites them in LoadNotice.
bool CDlgNotice::OnInitDialog()
{
    const int code = m_app.m_nCompanyCode;
    m_strWriter = m_app.m_strUserName;
    m_editWriter->setEnabled(CanEditWriter(code));
    m_comboAudience->setEnabled(CanEditAudience(code));
    // A company without the audience right gets 3 whatever the opener had set. For an existing
    // notice LoadNotice then puts the stored audience in its place.
    if (!CanEditAudience(code))
        m_nAudience = 3;
    writeControls();
    if (m_nNoticeID != 0)
        return LoadNotice();
    return true;
}

bool CDlgNotice::LoadNotice()
{
    const CResult<CMessagingService::tagNotice> r = CMessagingService(m_app).GetNotice(m_nNoticeID);
    if (!r) {
        // Disabling OK also makes OnOK return at once, so a notice that was not read cannot be
        // overwritten with the defaults still on screen.
        m_btnOk->setEnabled(false);
        // Just the missing row gets a message here; other result codes return false without one.
        if (r.Code() == CResultCode::kNoRow)
            AfxMessageBox(QStringLiteral("공지사항을 찾을 수 없습니다."));
        return false;
    }
    m_nNoticeID = r->nNoticeID;
    m_bUse = r->bUse;
    m_strWriter = r->strWriter;
    m_dtWritten = r->dtWritten;
    m_strTitle = r->strTitle;
    m_strContent = r->strContent;
    m_nAudience = r->nAudience;
    m_nAuthorCompany = r->nCompany;
    writeControls();
    // Another company's notice can be read, not saved.
    if (m_nAuthorCompany != m_app.m_nCompanyCode)
        m_btnOk->setEnabled(false);
    return true;
}

void CDlgNotice::readControls()
{
    m_bUse = m_checkUse->isChecked() ? 1 : 0;
    m_strTitle = m_editTitle->text();
    m_strContent = m_editContent->toPlainText();
    m_strWriter = m_editWriter->text();
    // A combo box without a selection reports -1, which becomes 0.
    m_nAudience = qMax(0, m_comboAudience->currentIndex());
    m_dtWritten = m_dtPicker->dateTime();
}

void CDlgNotice::writeControls()
{
    m_checkUse->setChecked(m_bUse != 0);
    m_editTitle->setText(m_strTitle);
    m_editContent->setPlainText(m_strContent);
    m_editWriter->setText(m_strWriter);
    // An audience outside 0 to 3 is shown as the first item: a stored 7 selects index 0.
    m_comboAudience->setCurrentIndex(m_nAudience >= 0 && m_nAudience < 4 ? m_nAudience : 0);
    m_dtPicker->setDateTime(m_dtWritten);
}

void CDlgNotice::OnOK()
{
    // OnOK is public and can be called without the button, so the permission is tested here too.
    if (!m_btnOk->isEnabled())
        return;
    readControls();
    // Only a completely empty title or content is refused; blanks pass. The members already hold
    // the new input at this point, even if the save does not follow.
    if (m_strTitle.isEmpty()) {
        AfxMessageBox(QStringLiteral("제목을 입력해 주세요"));
        return;
    }
    if (m_strContent.isEmpty()) {
        AfxMessageBox(QStringLiteral("내용을 입력해 주세요"));
        return;
    }
    // One service object serves the whole save because LastCallFailed below asks about the call
    // made on that same object.
    CMessagingService notices(m_app);
    CMessagingService::tagNotice n;
    n.nNoticeID = m_nNoticeID;
    n.bUse = m_bUse;
    n.strWriter = m_strWriter;
    n.dtWritten = m_dtWritten;
    n.strTitle = m_strTitle;
    n.strContent = m_strContent;
    n.nAudience = m_nAudience;
    if (m_nNoticeID < 1) {
        const CResult<int> id = notices.AddNotice(n, m_app.m_nCompanyCode, m_app.m_company.m_nCenterCode,
                                                  m_app.m_company.m_nGroupCode);
        // A failed add keeps the editor open with the text.
        if (!id) {
            // The message is for an add that gave no id although the call itself did not fail; a
            // failed call gets no second message from here.
            if (!notices.LastCallFailed())
                AfxMessageBox(QStringLiteral("공지사항을 저장하지 못하였습니다."));
            return;
        }
        // The new id is kept so that the opener finds it in the member after accept.
        m_nNoticeID = id.Value();
    } else if (!notices.EditNotice(n)) {
        // A failed edit leaves the dialog open with the input intact.
        return;
    }
    accept();
}

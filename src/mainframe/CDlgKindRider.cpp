/*
 * Shows a window for registering a rider as kind or unkind, or for cancelling such a registration,
 * and sends the choice to the server-side services. Open builds the window, lets InitRider fit it
 * to the mode and fill it from the loaded document, and shows it only if that succeeded. Saving
 * pulls the controls back into members, checks the reason, runs a prior check for new
 * registrations, stores the mark and closes. A failure on the way leaves the window open with the
 * text intact.
 */
#include "mainframe/CDlgKindRider.h"

#include "controls/DocLookup.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"
#include "services/CRiderService.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Entry 0 means nothing chosen and must stay first, because ReasonText adds no prefix for index 0.
const char* const kCategories[] = {"선택", "거래처 욕설", "과다 요금 청구", "과다한 배송지연", "공유콜 쿠폰/개인 영업",
                                   "취소콜비 과다요구"};

// Ties a control id to the member it shows, so that the constructor and DoDataExchange can share
// one table.
struct Field {
    int id;
    int label;
    const char* caption;
    QString CDlgKindRider::*member;
};
// The order sets the place in the grid, filled left to right and then down; the constructor's loop
// expects four entries.
const Field kFields[] = {{CDlgKindRider::IDC_COMPANY, 0, "소속사", &CDlgKindRider::m_strCompany},
                         {CDlgKindRider::IDC_RIDER_NO, 0, "사번", &CDlgKindRider::m_strRiderNo},
                         {CDlgKindRider::IDC_RIDER_NAME, 0, "기사명", &CDlgKindRider::m_strRiderName},
                         {CDlgKindRider::IDC_PHONE, 0, "전화번호", &CDlgKindRider::m_strPhone}};

} // namespace

CDlgKindRider::CDlgKindRider(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowFlag(Qt::Window);
    // The window frees itself once closed, so no caller may delete it after it has been shown.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(440, 230);
    CPloverApp::PaintDialogBackground(this);

    m_title = new QLabel(this);
    m_title->setObjectName(QString::number(IDC_TITLE));
    m_title->setGeometry(5, 5, 430, 20);
    m_controls.insert(IDC_TITLE, m_title);

    // Two read-only fields per row.
    for (int i = 0; i < 4; ++i) {
        // Entry 3, for example, lands in column 1 of row 1: x = 225, y = 56.
        const int x = (i % 2) * 220 + 5, y = 30 + (i / 2) * 26;
        auto* label = new QLabel(QString::fromUtf8(kFields[i].caption), this);
        label->setGeometry(x, y, 60, 22);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(kFields[i].id));
        edit->setReadOnly(true);
        edit->setGeometry(x + 64, y, 146, 22);
        m_controls.insert(kFields[i].id, edit);
    }

    auto* categoryLabel = new QLabel(QStringLiteral("구분"), this);
    categoryLabel->setObjectName(QString::number(IDC_CATEGORY_LABEL));
    categoryLabel->setGeometry(5, 90, 60, 22);
    categoryLabel->hide();
    m_controls.insert(IDC_CATEGORY_LABEL, categoryLabel);
    m_category = new QComboBox(this);
    m_category->setObjectName(QString::number(IDC_CATEGORY));
    m_category->setGeometry(69, 90, 200, 22);
    m_category->hide();
    m_controls.insert(IDC_CATEGORY, m_category);

    auto* reasonLabel = new QLabel(QStringLiteral("등록 사유"), this);
    reasonLabel->setObjectName(QString::number(IDC_REASON_LABEL));
    reasonLabel->setGeometry(5, 118, 60, 65);
    m_controls.insert(IDC_REASON_LABEL, reasonLabel);
    m_reason = new QPlainTextEdit(this);
    m_reason->setObjectName(QString::number(IDC_REASON));
    m_reason->setGeometry(69, 118, 364, 65);
    m_controls.insert(IDC_REASON, m_reason);

    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QString::number(IDC_SAVE));
    save->setAutoDefault(false);
    save->setGeometry(276, 192, 76, 28);
    m_controls.insert(IDC_SAVE, save);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    auto* close = new QPushButton(QStringLiteral("취소"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    close->setAutoDefault(false);
    close->setGeometry(357, 192, 76, 28);
    m_controls.insert(IDC_CLOSE, close);
    connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
}

// Returns null if the rider or the company can't be found. Otherwise the pointer is valid only
// until the window closes, as the window deletes itself.
CDlgKindRider* CDlgKindRider::Open(CPloverApp& app, QWidget* parent, int riderKey, int mode, int registrationId)
{
    auto* dlg = new CDlgKindRider(app, parent);
    if (!dlg->InitRider(riderKey, mode, registrationId)) {
        // It was never shown, so no close will free it.
        delete dlg;
        return nullptr;
    }
    dlg->show();
    return dlg;
}

QString CDlgKindRider::Title(int mode)
{
    // A mode outside the three named cases gets the title for cancelling a kind mark.
    switch (mode) {
    case ModeUnkind: return QStringLiteral("불친절 기사 등록");
    case ModeKind: return QStringLiteral("친절 기사 등록");
    case ModeCancelUnkind: return QStringLiteral("불친절 기사 등록 취소");
    default: return QStringLiteral("친절 기사 등록 취소");
    }
}

bool CDlgKindRider::InitRider(int riderKey, int mode, int registrationId)
{
    m_nRiderKey = riderKey;
    m_nMode = mode;
    m_nRegistrationID = registrationId;

    m_category->clear();
    if (mode == ModeUnkind) {
        for (const char* c : kCategories)
            m_category->addItem(QString::fromUtf8(c));
    } else {
        // With this single entry the index can't rise above 0, so the reason goes out without a
        // prefix in these modes.
        m_category->addItem(QString::fromUtf8(kCategories[0]));
    }
    m_category->setCurrentIndex(0);

    m_title->setText(Title(mode));
    setWindowTitle(Title(mode));
    const bool categories = mode == ModeUnkind;
    Control(IDC_CATEGORY_LABEL)->setVisible(categories);
    m_category->setVisible(categories);
    if (mode == ModeKind) {
        // The reason takes the place of the hidden category row.
        Control(IDC_REASON_LABEL)->setGeometry(5, 90, 60, 65);
        m_reason->setGeometry(69, 90, 364, 65);
    }

    const CPloverDoc* doc = m_app.m_pDoc;
    const CObjRider* rider = doc ? FindInMap(doc->m_mapActiveRider, riderKey) : nullptr;
    const CObjCompany* company = rider ? FindInMap(doc->m_mapAllCompany, rider->m_nCompanyID) : nullptr;
    // One test covers three misses: no document, a rider not among the active ones, or an unknown
    // company, since each null carries on to the next lookup.
    if (!company)
        return false;
    m_strCompany = company->m_strName;
    m_strRiderName = rider->m_strName;
    m_strRiderNo = QString::number(rider->m_nRiderNo);
    m_strPhone = FormatPhone(rider->m_strPhone);
    DoDataExchange(false);
    return true;
}

// Called after Open, since the callback is read only when a cancellation has been saved.
void CDlgKindRider::SetReloadTarget(QObject* page, std::function<void()> reload)
{
    m_pReloadPage = page;
    m_fnReload = std::move(reload);
}

// True copies the controls into the members, false the members into the controls. The cast relies
// on the constructor having stored a QLineEdit under each id in kFields.
void CDlgKindRider::DoDataExchange(bool save)
{
    for (const Field& f : kFields) {
        auto* edit = static_cast<QLineEdit*>(Control(f.id));
        if (save)
            this->*f.member = edit->text();
        else
            edit->setText(this->*f.member);
    }
    // Setting the text would reset the cursor and the undo history, so it is skipped when nothing
    // differs.
    if (save)
        m_strReason = m_reason->toPlainText();
    else if (m_reason->toPlainText() != m_strReason)
        m_reason->setPlainText(m_strReason);
}

QString CDlgKindRider::ReasonText() const
{
    if (m_category->currentIndex() <= 0)
        return m_strReason;
    // Index 1 with the reason "abc" gives "[거래처 욕설] abc". Passing both values in one arg call
    // keeps a "%1" typed in the reason from being replaced.
    return QStringLiteral("[%1] %2").arg(m_category->currentText(), m_strReason);
}

void CDlgKindRider::OnSave()
{
    // Must come first: the empty test and ReasonText both read m_strReason, not the control.
    DoDataExchange(true);
    if (m_strReason.isEmpty()) {
        AfxMessageBox(QStringLiteral("사유에 내용이 없습니다.\n\n내용을 입력후 다시 시도하십시오."));
        return;
    }
    // Only new registrations are checked beforehand; cancellations go straight to SetKindMark.
    if (m_nMode == ModeUnkind || m_nMode == ModeKind) {
        const CResult<int> check = CRiderService(m_app).CheckKindMark(m_nRiderKey, m_nMode == ModeKind);
        // A check that failed has been logged: nothing is stored on it.
        if (check.CallFailed())
            return;
        if (!check) {
            ShowMessageBox(check.Message(), QString(), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    const CResult<int> r = CMessagingService(m_app).SetKindMark(m_nRiderKey, m_nMode, m_app.m_nCompanyCode,
                                                               m_app.m_nUserID, ReasonText(), m_nRegistrationID);
    if (!r) {
        ShowMessageBox(r.Message(), QString(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Only a cancellation refreshes the page, and only after the service accepted it and when both
    // page and callback were set.
    if ((m_nMode == ModeCancelUnkind || m_nMode == ModeCancelKind) && m_pReloadPage && m_fnReload)
        m_fnReload();
    close();
}

void CDlgKindRider::OnClose()
{
    close();
}

// close() on the visible window also arrives here, through QDialog's close event, so saving and
// the cancel button take this path too. Deletion is deferred to the event loop, which lets the
// handler that is still running finish, and asking for it twice does no harm.
void CDlgKindRider::reject()
{
    // Escape and the close box end the window too.
    QDialog::reject();
    deleteLater();
}

// Gets only the keys the focused child left unhandled, so Enter still starts a new line in the
// reason box. Elsewhere it stops here before QDialog could use it to press a default button.
void CDlgKindRider::keyPressEvent(QKeyEvent* event)
{
    // Enter does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Edits one place through public members that the opener fills before OnInitDialog copies them to
 * the controls. Each of the three actions reads the controls back, asks, calls the customer
 * service and, on success, goes through Finish, which reloads the owner's page and ends the
 * dialog. The dong popup works beside this: Enter starts a search, and the pick comes back through
 * OnAddressPicked with a position that has no control and lives only in the members. Since accept
 * does nothing, the dialog closes through done.
 */
#include "customers/CDlgCuInporAdd.h"

#include "controls/CDlgFindWord.h"
#include "core/CPloverApp.h"
#include "customers/CChildCuInportance.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CCustomerService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CDlgCuInporAdd::CDlgCuInporAdd(CPloverApp& app, CChildCuInportance* owner, QWidget* parent)
    : QDialog(parent), m_app(app), m_pOwner(owner)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("주요거래처 관리"));
    setSizeGripEnabled(true);
    // Registers a widget as object name and in m_controls. The static casts on Control(id) rely on
    // each id being added with the matching widget type.
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    auto* layout = new QGridLayout(this);
    const struct {
        int id;
        const char* label;
    } edits[] = {{IDC_NAME, "거래처명 :"},   {IDC_MANAGER, "담  당  자 :"}, {IDC_DEPT, "부        서 :"},
                 {IDC_TEL1, "전      화1 :"}, {IDC_TEL2, "전      화2 :"}, {IDC_DONG, "동  이  름 :"}};
    int row = 0;
    for (const auto& e : edits) {
        layout->addWidget(new QLabel(QString::fromUtf8(e.label), this), row, 0);
        auto* edit = new QLineEdit(this);
        // The filter sits on the six line edits but not on the map text, where Enter still starts
        // a new line.
        edit->installEventFilter(this);
        layout->addWidget(add(e.id, edit), row++, 1);
    }
    layout->addWidget(new QLabel(QStringLiteral("약        도 :"), this), row, 0, Qt::AlignTop);
    auto* map = new QPlainTextEdit(this);
    map->setTabChangesFocus(true);
    layout->addWidget(add(IDC_MAP, map), row++, 1);
    // row has already moved on: the edits take rows 0 to 5 and the map row 6, so row is 7 here,
    // row 6 gets the spare height and the buttons go into row 7.
    layout->setRowStretch(row - 1, 1);

    auto* buttons = new QHBoxLayout;
    const struct {
        int id;
        const char* caption;
    } pushes[] = {{IDC_ADD, "추    가"}, {IDC_EDIT, "수    정"}, {IDC_DELETE, "삭    제"}, {IDC_CLOSE, "닫    기"}};
    for (const auto& p : pushes) {
        auto* b = new QPushButton(QString::fromUtf8(p.caption), this);
        // Push buttons in a QDialog are auto-default otherwise, and Enter could press one.
        b->setAutoDefault(false);
        buttons->addWidget(add(p.id, b));
    }
    layout->addLayout(buttons, row, 0, 1, 2);

    auto clicked = [this](int id) { return static_cast<QPushButton*>(Control(id)); };
    connect(clicked(IDC_ADD), &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    connect(clicked(IDC_EDIT), &QPushButton::clicked, this, [this] { OnBnClickedEdit(); });
    connect(clicked(IDC_DELETE), &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    connect(clicked(IDC_CLOSE), &QPushButton::clicked, this, [this] { done(Rejected); });
}

CDlgCuInporAdd::~CDlgCuInporAdd() = default;

void CDlgCuInporAdd::OnInitDialog()
{
    writeControls();
}

void CDlgCuInporAdd::readControls()
{
    auto text = [this](int id) { return static_cast<QLineEdit*>(Control(id))->text(); };
    m_strName = text(IDC_NAME);
    m_strManager = text(IDC_MANAGER);
    m_strDept = text(IDC_DEPT);
    m_strTel1 = text(IDC_TEL1);
    m_strTel2 = text(IDC_TEL2);
    m_strDong = text(IDC_DONG);
    m_strMapText = static_cast<QPlainTextEdit*>(Control(IDC_MAP))->toPlainText();
}

void CDlgCuInporAdd::writeControls()
{
    auto set = [this](int id, const QString& v) { static_cast<QLineEdit*>(Control(id))->setText(v); };
    set(IDC_NAME, m_strName);
    set(IDC_MANAGER, m_strManager);
    set(IDC_DEPT, m_strDept);
    set(IDC_TEL1, m_strTel1);
    set(IDC_TEL2, m_strTel2);
    set(IDC_DONG, m_strDong);
    auto* map = static_cast<QPlainTextEdit*>(Control(IDC_MAP));
    // Setting an equal text again would reset the cursor and undo history, and this also runs
    // after a dong pick.
    if (map->toPlainText() != m_strMapText)
        map->setPlainText(m_strMapText);
}

bool CDlgCuInporAdd::Ask(const char* format) const
{
    // The second button, Cancel, is the default, so a stray Enter does not confirm.
    return AfxMessageBox(QString::fromUtf8(format).arg(m_strCustomerName), MB_OKCANCEL | MB_DEFBUTTON2) == IDOK;
}

// After a completed action: the page shows what the server holds, and the
// dialog ends.
void CDlgCuInporAdd::Finish()
{
    if (m_pOwner)
        m_pOwner->LoadPlaces();
    done(Accepted);
}

namespace {

// Built from the members, so readControls must have run. The place id is not included; an edit
// passes it separately.
CCustomerService::tagImportantPlace Place(const CDlgCuInporAdd& d)
{
    CCustomerService::tagImportantPlace p;
    p.nCustomerId = d.m_nCustomerID;
    p.nBizId = d.m_nBizID;
    p.strName = d.m_strName;
    p.strContact = d.m_strManager;
    p.strDept = d.m_strDept;
    p.strDong = d.m_strDong;
    p.strTel = d.m_strTel1;
    p.strMap = d.m_strMapText;
    p.nX = d.m_nPosX;
    p.nY = d.m_nPosY;
    p.strTel2 = d.m_strTel2;
    return p;
}

} // namespace

void CDlgCuInporAdd::OnBnClickedAdd()
{
    readControls();
    if (!Ask("%1 고객의 주요거래처에 등록 하시겠습니까?"))
        return;
    // the two further texts of a place added here stay empty
    if (!CCustomerService(m_app).SaveImportantPlace(Place(*this))) {
        AfxMessageBox(QStringLiteral("주요거래처를 등록하지 못했습니다."), MB_ICONWARNING);
        if (m_pOwner)
            m_pOwner->LoadPlaces();
        return;
    }
    Finish();
}

void CDlgCuInporAdd::OnBnClickedEdit()
{
    readControls();
    if (!Ask("%1 고객의 주요거래처를 수정 하시겠습니까?"))
        return;
    const CResult<int> r = CCustomerService(m_app).EditImportantPlace(m_nPlaceID, Place(*this));
    // A failed edit leaves the dialog open with its input for another try, yet the page is
    // reloaded. A result without a message shows no box.
    if (!r) {
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        if (m_pOwner)
            m_pOwner->LoadPlaces();
        return;
    }
    Finish();
}

void CDlgCuInporAdd::OnBnClickedDelete()
{
    readControls();
    if (!Ask("%1 고객의 주요거래처에서 삭제 하시겠습니까?"))
        return;
    // The id alone decides what is deleted; texts changed in the fields have no effect on it.
    const CResult<int> r = CCustomerService(m_app).DeleteImportantPlace(m_nPlaceID);
    if (!r) {
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        if (m_pOwner)
            m_pOwner->LoadPlaces();
        return;
    }
    Finish();
}

void CDlgCuInporAdd::OnDongEnter()
{
    readControls();
    QWidget* edit = Control(IDC_DONG);
    if (m_pFindWord) {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
    } else {
        m_pFindWord = new CDlgFindWord(this, this);
        m_pFindWord->Create();
    }
    // Just below the edit and 200 pixels to the left: an edit at screen position (500, 300) with
    // height 24 puts the popup at (300, 324).
    m_pFindWord->move(edit->mapToGlobal(QPoint(-kPopupLeft, edit->height())));
    m_pFindWord->SetCompany(m_app.m_nCompanyCode);
    m_pFindWord->m_strKind = QString::fromUtf8(kKind);
    // Company and kind are set before the search runs. A single hit with the popup still visible
    // goes on to show and focus it.
    const int hits = m_pFindWord->SearchUserData(m_strDong);
    if (hits == 1 && m_pFindWord->isHidden())
        return; // the single hit was taken at once
    m_pFindWord->show();
    m_pFindWord->setFocus();
}

void CDlgCuInporAdd::OnAddressPicked()
{
    if (!m_pFindWord)
        return;
    m_pFindWord->hide();
    const CDlgFindWord::tagRow* row = m_pFindWord->SelectedRow();
    if (!row)
        return;
    // Read first, because writeControls refills every field and would otherwise undo what was
    // typed since the last read.
    readControls();
    m_nPosX = row->pos.x;
    m_nPosY = row->pos.y;
    m_strDong = row->strDong;
    writeControls();
}

bool CDlgCuInporAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Control(IDC_DONG))
                OnDongEnter();
            // Enter is swallowed in all the line edits, though only the dong edit acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Catches the Enter that a focused child passes up, before QDialog can look for a default button.
void CDlgCuInporAdd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

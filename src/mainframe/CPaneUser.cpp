/*
 * Lets an administrator pick, create, edit and save an operator and reset its password. Refresh
 * fills the combos from the server's list and chooses an operator, ShowOperator loads that record
 * into m_user, and writeControls shows it; OnSave goes the other way through readControls and then
 * calls Refresh again. m_nUserID is 0 while a new operator is being entered. The level isn't taken
 * from the loaded record but kept apart in m_nLevel, filled from the m_levels map that the list
 * supplies. m_bFilling keeps changes made to the operator combo by code from loading records.
 */
#include "mainframe/CPaneUser.h"

#include "core/CDlgInitPwd.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <vector>

namespace {
// Shares its index with kRightNames and RightField. All three must be changed together, or a check
// box would show one right and store another.
const char* const kRightCaptions[CPaneUser::kRightCount] = {
    "기사관리", "고객관리", "회사정산", "접수내역", "문자발송",       "건수표시",
    "금액표시", "기사정보", "엑셀실행", "기사충전", "기사별건수조회", "지난오더수정",
};
const char* const kRightNames[CPaneUser::kRightCount] = {
    "rightRiderAdmin", "rightCustomerAdmin", "rightSettlement", "rightOrderHistory",
    "rightSendSms",    "rightShowCount",     "rightShowAmount", "rightRiderInfo",
    "rightExcel",      "rightRiderCharge",   "rightRiderCount", "rightEditPastOrder",
};

// The default of 39 characters holds for the edits made without a length of their own.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength = 39)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

QDateEdit* DateEdit(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// "관리자 (0)", "접수자 (1)": an administrator is of level 0 or less.
QString LevelCaption(int level)
{
    return QStringLiteral("%1 (%2)").arg(level <= 0 ? QStringLiteral("관리자") : QStringLiteral("접수자")).arg(level);
}

// Gives for example "Name (login) - Company [퇴사]"; the brackets with the login are left out when
// there is none.
QString OperatorCaption(const COfficeService::tagOperatorRow& r)
{
    QString text = r.strLoginID.isEmpty() ? r.strName : QStringLiteral("%1 (%2)").arg(r.strName, r.strLoginID);
    text += QStringLiteral(" - ") + r.strCompany;
    if (r.bRetired)
        text += QStringLiteral(" [퇴사]");
    return text;
}
} // namespace

CPaneUser::CPaneUser(CPloverApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("접수자 세부 속성"));
    setMinimumWidth(260);

    auto* column = new QVBoxLayout(this);

    auto* pick = new QHBoxLayout;
    m_cmbOperators = new QComboBox(this);
    m_cmbOperators->setObjectName(QStringLiteral("operators"));
    m_cmbOperators->setToolTip(QStringLiteral("접수자 선택"));
    pick->addWidget(m_cmbOperators, 1);
    m_btnNew = new QPushButton(QStringLiteral("신규"), this);
    m_btnNew->setObjectName(QStringLiteral("new"));
    pick->addWidget(m_btnNew);
    column->addLayout(pick);

    auto* form = new QFormLayout;
    m_edtName = Edit(this, "name");
    m_edtLogin = Edit(this, "loginId");
    m_cmbCompany = new QComboBox(this);
    m_cmbCompany->setObjectName(QStringLiteral("company"));
    m_cmbLevel = new QComboBox(this);
    m_cmbLevel->setObjectName(QStringLiteral("level"));
    m_cmbLevel->setToolTip(QStringLiteral("관리자는 접수자를 관리합니다. 자신보다 높은 등급은 줄 수 없습니다."));
    m_edtTel = Edit(this, "tel");
    m_edtMobile = Edit(this, "mobile");
    m_edtResidentNo = Edit(this, "residentNo");
    m_edtAddress = Edit(this, "address");
    m_dtJoin = DateEdit(this, "joined");
    m_edtBank = Edit(this, "bank");
    m_edtAccountNo = Edit(this, "accountNo");
    m_chkRetired = new QCheckBox(QStringLiteral("퇴사"), this);
    m_chkRetired->setObjectName(QStringLiteral("retired"));
    m_dtRetire = DateEdit(this, "retireDate");
    m_edtMemo = new QPlainTextEdit(this);
    m_edtMemo->setObjectName(QStringLiteral("memo"));
    m_edtMemo->setFixedHeight(60);
    form->addRow(QStringLiteral("이름"), m_edtName);
    form->addRow(QStringLiteral("아이디"), m_edtLogin);
    form->addRow(QStringLiteral("소속"), m_cmbCompany);
    form->addRow(QStringLiteral("등급"), m_cmbLevel);
    form->addRow(QStringLiteral("전화번호"), m_edtTel);
    form->addRow(QStringLiteral("휴대폰"), m_edtMobile);
    form->addRow(QStringLiteral("주민번호"), m_edtResidentNo);
    form->addRow(QStringLiteral("주소"), m_edtAddress);
    form->addRow(QStringLiteral("입사일"), m_dtJoin);
    form->addRow(QStringLiteral("거래은행"), m_edtBank);
    form->addRow(QStringLiteral("계좌번호"), m_edtAccountNo);
    auto* retire = new QHBoxLayout;
    retire->addWidget(m_chkRetired);
    retire->addWidget(m_dtRetire, 1);
    form->addRow(QStringLiteral("퇴사일"), retire);
    form->addRow(QStringLiteral("메모"), m_edtMemo);
    column->addLayout(form);

    auto* rights = new QGroupBox(QStringLiteral("권한"), this);
    auto* grid = new QGridLayout(rights);
    for (int i = 0; i < kRightCount; ++i) {
        m_chkRights[i] = new QCheckBox(QString::fromUtf8(kRightCaptions[i]), rights);
        m_chkRights[i]->setObjectName(QString::fromLatin1(kRightNames[i]));
        // Two boxes to a row, filled from left to right: index 5 goes to row 2, column 1.
        grid->addWidget(m_chkRights[i], i / 2, i % 2);
    }
    column->addWidget(rights);

    auto* buttons = new QHBoxLayout;
    m_btnSave = new QPushButton(QStringLiteral("저장"), this);
    m_btnSave->setObjectName(QStringLiteral("save"));
    m_btnInitPwd = new QPushButton(QStringLiteral("비밀번호 초기화"), this);
    m_btnInitPwd->setObjectName(QString::number(IDC_INIT_PWD));
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnInitPwd);
    column->addLayout(buttons);
    column->addStretch(1);


    // This signal also fires when code changes the index, which is why fills of the combo are
    // wrapped in m_bFilling.
    connect(m_cmbOperators, &QComboBox::currentIndexChanged, this, &CPaneUser::OnOperatorChosen);
    // clicked comes from the user only, so setChecked in writeControls can't replace a stored
    // leaving date with today's.
    connect(m_chkRetired, &QCheckBox::clicked, this, &CPaneUser::OnRetiredClicked);
    connect(m_btnNew, &QPushButton::clicked, this, &CPaneUser::OnNew);
    connect(m_btnSave, &QPushButton::clicked, this, &CPaneUser::OnSave);
    connect(m_btnInitPwd, &QPushButton::clicked, this, &CPaneUser::OnInitPwd);
    // The operator list is still empty at this point; it is filled by Refresh.
    writeControls();
}

// Returns a pointer into m_user, so readControls can write through it as well as writeControls
// read. The index isn't checked and must lie between 0 and kRightCount - 1.
int* CPaneUser::RightField(int index)
{
    int* fields[kRightCount] = {
        &m_user.m_bRightRiderAdmin, &m_user.m_bRightCustomerAdmin, &m_user.m_bRightSettlement,
        &m_user.m_bRightOrderHistory, &m_user.m_bRightSendSms, &m_user.m_bRightShowCount,
        &m_user.m_bRightShowAmount, &m_user.m_bRightRiderInfo, &m_user.m_bRightExcel,
        &m_user.m_bRightRiderCharge, &m_user.m_bRightRiderCount, &m_user.m_bRightEditPastOrder,
    };
    return fields[index];
}

// The ID is kept as the item's data and is what findData looks for. A company already listed keeps
// its first caption, so the order of the calls decides which name is shown; without a name the ID
// serves as caption.
void CPaneUser::AddCompany(int companyID, const QString& name)
{
    if (companyID <= 0 || m_cmbCompany->findData(companyID) >= 0)
        return;
    m_cmbCompany->addItem(name.isEmpty() ? QString::number(companyID) : name, companyID);
}

// Reads the operators anew, rebuilds the company and operator combos and shows again the operator
// that was open. If the list can't be read, the pane stays as it was.
void CPaneUser::Refresh()
{
    const CResult<std::vector<COfficeService::tagOperatorRow>> list = COfficeService(m_app).OperatorList();
    if (!list) {
        AfxMessageBox(list.Message(), MB_ICONWARNING);
        return;
    }
    // The companies whose operators the administrator keeps: its own and,
    // for a head office, its branches and centres (as the document knows
    // them); then those of the operators listed.
    m_cmbCompany->clear();
    if (const CPloverDoc* doc = m_app.Document()) {
        std::vector<const CObjCompany*> own;
        const int mine = m_app.m_nCompanyCode;
        for (const auto& entry : doc->m_mapAllCompany)
            if (entry.second && (entry.second->m_nCompanyID == mine || entry.second->m_nParentCode == mine))
                own.push_back(entry.second.get());
        // Sorted by ID so that the order shown doesn't depend on how the map is ordered.
        std::sort(own.begin(), own.end(),
                  [](const CObjCompany* a, const CObjCompany* b) { return a->m_nCompanyID < b->m_nCompanyID; });
        for (const CObjCompany* c : own)
            AddCompany(c->m_nCompanyID, c->m_strName);
    }
    m_levels.clear();
    for (const COfficeService::tagOperatorRow& r : *list) {
        // The document's companies were added before, so their names win over those in the
        // operator rows.
        AddCompany(r.nCompanyID, r.strCompany);
        m_levels[r.nUserID] = r.nLevel;
    }

    // Saved before the combo is cleared, as the ID is what finds the operator again; its index may
    // have changed.
    const int keep = m_nUserID;
    // The first item added to an empty combo becomes current, which would load that operator from
    // the server while the list is still being filled.
    m_bFilling = true;
    m_cmbOperators->clear();
    for (const COfficeService::tagOperatorRow& r : *list)
        m_cmbOperators->addItem(OperatorCaption(r), r.nUserID);
    m_bFilling = false;
    // findData gives -1 when the operator is no longer listed or a new one was being entered; max
    // turns that into 0, the first in the list.
    const int index = std::max(0, m_cmbOperators->findData(keep));
    // With no operators, index 0 would point at nothing, so the pane goes to an empty new record.
    if (m_cmbOperators->count() == 0) {
        OnNew();
        return;
    }
    // Chosen again even when the index stays, so that the operator is read anew.
    m_bFilling = true;
    m_cmbOperators->setCurrentIndex(index);
    m_bFilling = false;
    OnOperatorChosen(index);
}

void CPaneUser::OnOperatorChosen(int index)
{
    // An index of -1 means no choice, as after OnNew or on a cleared combo.
    if (m_bFilling || index < 0)
        return;
    ShowOperator(m_cmbOperators->itemData(index).toInt());
}

// Shows one operator and returns whether it was loaded. On failure the pane is emptied, so the
// former operator's data can't be saved by mistake under this choice.
bool CPaneUser::ShowOperator(int userID)
{
    COfficeService office(m_app);
    if (!m_levels.count(userID)) {
        // Not among the operators last read: read them again for its level.
        const CResult<std::vector<COfficeService::tagOperatorRow>> list = office.OperatorList();
        if (list)
            for (const COfficeService::tagOperatorRow& row : *list)
                m_levels[row.nUserID] = row.nLevel;
    }
    // An operator without a known level is treated as not found and its record isn't requested,
    // since saving it needs a level.
    const auto level = m_levels.find(userID);
    const CResult<CObjUser> r = level != m_levels.end()
                                    ? office.LoadOperator(userID)
                                    : CResult<CObjUser>::Fail(CResultCode::kNoRow,
                                                              QStringLiteral("직원 정보를 찾을 수 없습니다."));
    if (!r) {
        // A failure without a message is passed over silently, but the pane is still emptied.
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        m_user.Clear();
        m_nUserID = 0;
        m_nLevel = kNewLevel;
        writeControls();
        // These come after writeControls because its UpdateButtons call enables saving again.
        m_btnSave->setEnabled(false);
        m_btnInitPwd->setEnabled(false);
        return false;
    }
    m_user = *r;
    m_nUserID = m_user.m_nUserID;
    m_nLevel = level->second;
    // A company missing from the combo is added under its number. Otherwise nothing would be
    // selected there, and the user couldn't see where the operator belongs.
    AddCompany(m_user.m_nCompanyID, QString());
    writeControls();
    return true;
}

// Starts an empty record in the administrator's own company. Nothing reaches the server until
// OnSave.
void CPaneUser::OnNew()
{
    m_user.Clear();
    m_user.m_nCompanyID = m_app.m_nCompanyCode;
    m_nUserID = 0;
    m_nLevel = kNewLevel;
    // Must come before writeControls, which can only select a company that is in the combo.
    AddCompany(m_user.m_nCompanyID, m_app.m_company.m_strName);
    m_bFilling = true;
    // No operator stays chosen, so picking any of them, even the one shown before, changes the
    // index and loads it.
    m_cmbOperators->setCurrentIndex(-1);
    m_bFilling = false;
    writeControls();
    m_edtName->setFocus();
}

void CPaneUser::readControls()
{
    m_user.m_strName = m_edtName->text().trimmed();
    m_user.m_strLoginID = m_edtLogin->text().trimmed();
    // With nothing selected the record keeps the company it had.
    if (m_cmbCompany->currentIndex() >= 0)
        m_user.m_nCompanyID = m_cmbCompany->currentData().toInt();
    m_user.m_strTel = m_edtTel->text().trimmed();
    m_user.m_strMobile = m_edtMobile->text().trimmed();
    m_user.m_strResidentNo = m_edtResidentNo->text().trimmed();
    m_user.m_strAddress = m_edtAddress->text().trimmed();
    m_user.m_strBank = m_edtBank->text().trimmed();
    m_user.m_strAccountNo = m_edtAccountNo->text().trimmed();
    m_user.m_strMemo = m_edtMemo->toPlainText();
    // The time of day the record had stays with a date left as it was.
    m_user.m_dtJoin = QDateTime(m_dtJoin->date(), m_user.m_dtJoin.time());
    m_user.m_dtRetire = QDateTime(m_dtRetire->date(), m_user.m_dtRetire.time());
    m_user.m_bRetired = m_chkRetired->isChecked() ? 1 : 0;
    // The level goes to m_nLevel, not into m_user; OnSave passes the two side by side.
    if (m_cmbLevel->currentIndex() >= 0)
        m_nLevel = m_cmbLevel->currentData().toInt();
    for (int i = 0; i < kRightCount; ++i)
        *RightField(i) = m_chkRights[i]->isChecked() ? 1 : 0;
}

// Offers the levels from the administrator's own up to kNewLevel, where a smaller number ranks
// higher. With the own level at kNewLevel - 2, the choices are that level, kNewLevel - 1 and
// kNewLevel.
void CPaneUser::FillLevels()
{
    const int own = m_app.m_nUserLevel;
    // The set removes duplicates and sorts upwards, so the highest rank comes first in the combo.
    std::set<int> levels{kNewLevel, m_nLevel};
    // The lower bound limits the run to ten levels below kNewLevel, however small the own level
    // is; that one is added separately afterwards.
    for (int level = std::max(own, kNewLevel - 10); level < kNewLevel; ++level)
        levels.insert(level);
    levels.insert(own);
    m_cmbLevel->clear();
    // A level above the administrator's own is listed only if the operator already has it. Without
    // it the combo would have no selection to show for such an operator.
    for (int level : levels)
        if (level >= own || level == m_nLevel)
            m_cmbLevel->addItem(LevelCaption(level), level);
    m_cmbLevel->setCurrentIndex(m_cmbLevel->findData(m_nLevel));
}

// The date is set only when the record wasn't retired before: unticking and ticking again for
// someone who had already left keeps the stored date.
void CPaneUser::OnRetiredClicked(bool checked)
{
    m_dtRetire->setEnabled(checked);
    // Leaving now: the leaving date is today's unless the operator changes it.
    if (checked && !m_user.m_bRetired)
        m_dtRetire->setDate(QDate::currentDate());
}

// Shows m_user and m_nLevel in the controls, replacing whatever was typed. Callers add the
// record's company with AddCompany first.
void CPaneUser::writeControls()
{
    m_edtName->setText(m_user.m_strName);
    m_edtLogin->setText(m_user.m_strLoginID);
    // findData gives -1 for a company not listed, which leaves the combo without a selection.
    m_cmbCompany->setCurrentIndex(m_cmbCompany->findData(m_user.m_nCompanyID));
    m_edtTel->setText(m_user.m_strTel);
    m_edtMobile->setText(m_user.m_strMobile);
    m_edtResidentNo->setText(m_user.m_strResidentNo);
    m_edtAddress->setText(m_user.m_strAddress);
    m_edtBank->setText(m_user.m_strBank);
    m_edtAccountNo->setText(m_user.m_strAccountNo);
    m_edtMemo->setPlainText(m_user.m_strMemo);
    m_dtJoin->setDate(m_user.m_dtJoin.date());
    m_dtRetire->setDate(m_user.m_dtRetire.date());
    m_chkRetired->setChecked(m_user.m_bRetired != 0);
    m_dtRetire->setEnabled(m_user.m_bRetired != 0);
    // Rebuilt for each record, because the choices depend on the level of the operator shown.
    FillLevels();
    for (int i = 0; i < kRightCount; ++i)
        m_chkRights[i]->setChecked(*RightField(i) != 0);
    UpdateButtons();
}

void CPaneUser::UpdateButtons()
{
    // Saving may have been disabled by a failed ShowOperator; the next record shown makes it
    // available again.
    m_btnSave->setEnabled(true);
    // A new operator has no password to reset yet; the operator's own goes
    // through the password change, which asks for the old one.
    m_btnInitPwd->setEnabled(m_nUserID > 0 && m_nUserID != m_app.m_nUserID);
    // Nor does an administrator change its own level or leave by itself.
    const bool other = m_nUserID != m_app.m_nUserID || m_nUserID == 0;
    // A new operator, with ID 0, counts as another person, so its level can be chosen.
    m_cmbLevel->setEnabled(other);
    m_chkRetired->setEnabled(other);
}

// Checks name and company, saves and reads everything again. When a check or the save fails, the
// method returns without rewriting the controls, so the input stays for correction.
void CPaneUser::OnSave()
{
    readControls();
    if (m_user.m_strName.isEmpty()) {
        AfxMessageBox(QStringLiteral("이름을 입력해 주세요"), MB_ICONWARNING);
        m_edtName->setFocus();
        return;
    }
    if (m_user.m_nCompanyID <= 0) {
        AfxMessageBox(QStringLiteral("소속 회사를 선택해 주세요"), MB_ICONWARNING);
        return;
    }
    const CResult<int> r = COfficeService(m_app).SaveOperator(m_user, m_nLevel);
    if (!r) {
        // A login ID already in use gets its own title and an error icon, apart from other
        // failures.
        if (r.Code() == CObjUser::kLoginTaken)
            ShowMessageBox(r.Message(), QStringLiteral("중복오류"), MB_OK | MB_ICONERROR);
        else
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    // Set before Refresh, which selects by m_nUserID: a new operator goes from 0 to the ID the
    // server returned and so stays on display.
    m_user.m_nUserID = m_nUserID = r.Value();
    AfxMessageBox(QStringLiteral("저장되었습니다."));
    Refresh();
}

void CPaneUser::OnInitPwd()
{
    // A new operator has no ID yet that the reset could apply to.
    if (m_nUserID <= 0)
        return;
    CDlgInitPwd dlg;
    if (m_app.RunModal(dlg) != QDialog::Accepted)
        return;
    // The first ID is the operator whose password is reset, the last the user who does it.
    const CResult<int> r = COfficeService(m_app).InitPassword(m_nUserID, dlg.m_strNewPassword, m_app.m_nUserID);
    if (r)
        AfxMessageBox(r.Message(), MB_OK);
}

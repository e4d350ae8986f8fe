/*
 * Shows one truck driver's record in a modal dialog, lets the user edit it, and saves it through
 * the rider service. Values travel through m_truck: writeControls copies it to the screen,
 * readControls copies the screen back, and loading and saving both work on that struct. The
 * controls are built in the constructor, so they exist before OnInitDialog writes defaults into
 * them and then loads the driver if m_nRiderID is 1 or more. Saving reads the form, asks the
 * service about duplicates, settles the rider and company ids, and closes the dialog once the
 * service returns a key. The fee columns, the photo and the tabs stay outside this round trip.
 */
#include "riders/CDlgRiderInfoTruck.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

using D = CDlgRiderInfoTruck;

namespace {

// The position in this list is the value held in nCarClass, so reordering the entries or inserting
// one would change the meaning of stored records. Position 0, "-", is also what readControls falls
// back to when nothing is selected.
const char* const kCarClasses[] = {"-", "경형화물", "소형화물", "중형화물", "대형화물"};
// Positions are stored as nCarBody, under the same rule as the classes: new entries belong at the
// end, and BuildControls must pass them on, because it names each entry by index.
const char* const kCarBodies[] = {"-", "카고", "밴형", "냉동형", "윙바디형", "특수용도형", "기타"};
const char* const kYears[] = {"2016", "2017", "2018"};
const char* const kTabs[] = {"사업변경사항", "자격증명출력", "행정처분", "회비입출금내역", "경력이력"};

// Selects position `pos`; none when the list has no such entry.
void SelectPosition(QComboBox* combo, int pos)
{
    // A stored position outside the list shows as an empty selection instead of a wrong entry.
    // With five classes, 4 selects the last one, while 5 or -1 gives -1.
    combo->setCurrentIndex(pos >= 0 && pos < combo->count() ? pos : -1);
}

QString PlainText(QPlainTextEdit* t) { return t->toPlainText(); }

} // namespace

// The controls must be built here because OnInitDialog, writeControls and readControls look them
// up by id and expect them to exist. No data is loaded yet, since m_nRiderID is set after
// construction.
CDlgRiderInfoTruck::CDlgRiderInfoTruck(CPloverApp& app, CPloverDoc* doc, QWidget* parent)
    : QDialog(parent), m_app(app), m_pDoc(doc), m_riders(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 상세 정보"));
    BuildControls();
}

// The id has to be set before OnInitDialog, which decides from it whether to load a driver. An id
// below 1 opens a blank form for a new one. The dialog lives on the stack, so its fields are gone
// when this returns and the caller gets just the result of RunModal.
int CDlgRiderInfoTruck::Open(CPloverApp& app, QWidget* parent, int riderID)
{
    CDlgRiderInfoTruck dlg(app, app.Document(), parent);
    dlg.m_nRiderID = riderID;
    // Initialising here means the data is in place before the window appears; m_bInitialised then
    // keeps showEvent from doing it a second time.
    dlg.OnInitDialog();
    return app.RunModal(dlg);
}

void CDlgRiderInfoTruck::BuildControls()
{
    CPloverApp::PaintDialogBackground(this);
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // Adds a combo with its fixed entries. An editable one also accepts text outside its list,
    // limited to 39 characters like many of the edits.
    auto combo = [&](QGridLayout* grid, int row, int col, int id, const QString& text, bool editable,
                     std::initializer_list<const char*> items) {
        auto* c = m_form.AddCombo(grid, row, col, id, text);
        c->setEditable(editable);
        for (const char* item : items)
            c->addItem(QString::fromUtf8(item));
        // A combo has a line edit only while it is editable, so lineEdit() would be null for the
        // others, and setEditable must come first.
        if (editable)
            c->lineEdit()->setMaxLength(39);
        return c;
    };

    // The driver
    QGridLayout* g = m_form.Group(left, QStringLiteral("기사 정보"));
    // Company and driver number are read-only and readControls skips them, so m_truck keeps the
    // values it was loaded with.
    m_form.AddEdit(g, 0, 0, IDC_COMPANY, QStringLiteral("소속회사"), 0)->setReadOnly(true);
    m_form.AddEdit(g, 0, 2, IDC_RIDER_NO, QStringLiteral("기사번호"), 0)->setReadOnly(true);
    m_form.AddEdit(g, 1, 0, IDC_NAME, QStringLiteral("이름"), 39);
    m_form.AddEdit(g, 1, 2, IDC_RESIDENT_NO, QStringLiteral("주민번호"), 39);
    m_form.AddEdit(g, 2, 0, IDC_MOBILE, QStringLiteral("휴대폰"), 19);
    m_form.AddEdit(g, 2, 2, IDC_TEL, QStringLiteral("연락처"), 19);
    m_form.AddDate(g, 3, 0, IDC_JOIN, QStringLiteral("입사일"), false);
    m_form.Label(g, 3, 2, QStringLiteral("취업현황"));
    {
        auto* box = new QHBoxLayout;
        m_employed = new QButtonGroup(this);
        auto* yes = m_form.Make(IDC_EMPLOYED, new QRadioButton(QStringLiteral("취업"), this));
        auto* no = m_form.Make(IDC_UNEMPLOYED, new QRadioButton(QStringLiteral("미취업"), this));
        // The button ids 0 and 1 are the values of nEmployedPos; writeControls finds the button by
        // that id and readControls takes it back from checkedId().
        m_employed->addButton(yes, 0);
        m_employed->addButton(no, 1);
        box->addWidget(yes);
        box->addWidget(no);
        box->addWidget(m_form.Make(IDC_HIRED, new QCheckBox(QStringLiteral("채용"), this)));
        Check(IDC_HIRED)->setToolTip(QStringLiteral("운전자 채용유무"));
        g->addLayout(box, 3, 3);
    }
    m_form.AddEdit(g, 4, 0, IDC_LICENSE_NO, QStringLiteral("면허번호"), 39);
    m_form.AddDate(g, 4, 2, IDC_LICENSE_DATE, QStringLiteral("취 득 일"), false);
    m_form.AddEdit(g, 5, 0, IDC_QUALIFICATION_NO, QStringLiteral("자격증번호"), 39);
    m_form.AddDate(g, 5, 2, IDC_QUALIFICATION_DATE, QStringLiteral("취 득 일"), false);
    combo(g, 6, 0, IDC_TRAINING_YEAR, QStringLiteral("교육여부 (년)"), true, {kYears[0], kYears[1], kYears[2]});
    m_form.AddCheck(g, 6, 2, IDC_TRAINING_JOINED, QStringLiteral("참가"));
    m_form.AddDate(g, 7, 0, IDC_TRAINING_DATE, QStringLiteral("교육일"), false);
    m_form.AddCheck(g, 7, 2, IDC_RETIRED, QStringLiteral("퇴사"));
    // Disabled for the user, yet readControls still reads it, so the date shown here goes out with
    // the record.
    m_form.AddDate(g, 8, 2, IDC_LEAVE, QStringLiteral("퇴사일"), true)->setEnabled(false);
    m_form.AddEdit(g, 8, 0, IDC_BIZ_NO, QStringLiteral("사업자번호"), 39);
    m_form.AddCheck(g, 9, 0, IDC_PROXY_REPORT, QStringLiteral("실적대행"));
    m_form.AddEdit(g, 10, 0, IDC_LOGIN_ID, QStringLiteral("ID"), 39);
    // Write-only: the stored password is never shown; empty keeps it.
    QLineEdit* pwd = m_form.AddEdit(g, 10, 2, IDC_PASSWORD, QStringLiteral("PWD"), 39);
    pwd->setEchoMode(QLineEdit::Password);
    pwd->setPlaceholderText(QStringLiteral("변경할 때만 입력"));
    m_form.AddMemo(g, 11, 0, IDC_ADDRESS, QStringLiteral("주소"), 2);
    m_form.AddMemo(g, 12, 0, IDC_MEMO, QStringLiteral("메모"), 4);

    // The vehicle
    g = m_form.Group(left, QStringLiteral("차량 정보"));
    m_form.AddEdit(g, 0, 0, IDC_CAR_NO, QStringLiteral("차량번호"), 39);
    m_form.AddEdit(g, 0, 2, IDC_CAR_NAME, QStringLiteral("차명"), 39);
    m_form.AddDate(g, 1, 0, IDC_MODEL_YEAR, QStringLiteral("년식"), false);
    // The list starts empty: the tonnage is free text, typed by the user or set from the record.
    combo(g, 1, 2, IDC_TONNAGE, QStringLiteral("톤급"), true, {});
    m_form.AddEdit(g, 2, 0, IDC_CHASSIS_NO, QStringLiteral("차대번호"), 39);
    combo(g, 2, 2, IDC_CAR_CLASS, QStringLiteral("차종"), false,
          {kCarClasses[0], kCarClasses[1], kCarClasses[2], kCarClasses[3], kCarClasses[4]});
    combo(g, 3, 0, IDC_CAR_BODY, QStringLiteral("형태"), false,
          {kCarBodies[0], kCarBodies[1], kCarBodies[2], kCarBodies[3], kCarBodies[4], kCarBodies[5], kCarBodies[6]});
    m_form.AddDate(g, 3, 2, IDC_REGISTRATION_DATE, QStringLiteral("등록일"), false);
    m_form.AddEdit(g, 4, 0, IDC_GARAGE, QStringLiteral("차고지"), 511);
    m_form.AddDate(g, 4, 2, IDC_PERMIT_DATE, QStringLiteral("허가일"), false);
    m_form.AddEdit(g, 5, 0, IDC_MAIN_OFFICE, QStringLiteral("주사무실"), 511);

    // The fee form: shown, neither loaded nor saved.
    g = m_form.Group(right, QStringLiteral("회비"));
    m_form.AddEdit(g, 0, 0, IDC_JOIN_FEE, QStringLiteral("가입비"), 0);
    m_form.AddEdit(g, 0, 2, IDC_CHARGED, QStringLiteral("청구금액"), 0);
    m_form.AddEdit(g, 1, 0, IDC_PAID, QStringLiteral("정상입금"), 0);
    m_form.AddEdit(g, 1, 2, IDC_BRANCH_AMOUNT, QStringLiteral("지부금액"), 0);
    m_form.AddEdit(g, 2, 0, IDC_UNPAID, QStringLiteral("미수"), 0);
    combo(g, 2, 2, IDC_FEE_YEAR, QStringLiteral("년도"), false, {kYears[0], kYears[1], kYears[2]});
    m_form.Label(g, 3, 0, QStringLiteral("등록 월 적용 유무"));
    {
        auto* box = new QHBoxLayout;
        // The group makes the two choices exclusive. It is kept in no member, and its button ids
        // are simply the control ids.
        auto* apply = new QButtonGroup(this);
        for (auto [id, caption] : {std::pair{int(IDC_MONTH_APPLY), "적용"}, std::pair{int(IDC_MONTH_NO_APPLY), "미적용"}}) {
            auto* r = m_form.Make(id, new QRadioButton(QString::fromUtf8(caption), this));
            apply->addButton(r, id);
            box->addWidget(r);
        }
        box->addWidget(m_form.Make(IDC_FIRST_APPLY, new QCheckBox(QStringLiteral("우선적용"), this)));
        g->addLayout(box, 3, 1, 1, 3);
    }
    auto* months = new QGroupBox(QStringLiteral("납부현황"), this);
    right->addWidget(months);
    auto* m = new QGridLayout(months);
    const int heads[] = {IDC_HEAD_CHARGE_FIRST, IDC_HEAD_PAY_FIRST, IDC_HEAD_CHARGE_SECOND, IDC_HEAD_PAY_SECOND};
    const char* headCaptions[] = {"청구액", "입금액", "청구액", "입금액"};
    // Two half-years stand side by side, five grid columns each: month label, charged amount and
    // its check, paid amount and its check. January to June start at column 0, July to December at
    // column 5. The heading checks span two columns, an amount and its check.
    for (int half = 0; half < 2; ++half) {
        const int col = half * 5;
        for (int k = 0; k < 2; ++k) {
            const int head = heads[half * 2 + k];
            auto* c = m_form.Make(head, new QCheckBox(QString::fromUtf8(headCaptions[half * 2 + k]), this));
            m->addWidget(c, 0, col + 1 + k * 2, 1, 2);
            // The signal is clicked, not toggled, so it answers the user and not a setChecked call
            // from code. head is captured by value because the loop variable is gone by the time
            // the click comes.
            connect(c, &QCheckBox::clicked, this, [this, head] { OnColumnHead(head); });
        }
        for (int i = 0; i < 6; ++i) {
            const int month = half * 6 + i;
            m->addWidget(new QLabel(QStringLiteral("%1월").arg(month + 1), this), i + 1, col);
            // Month ids are computed, so the six ids of each half must be consecutive in the enum,
            // and each check must sit kMonthCheckOffset above its amount. For half 1 and i 2 the
            // label is "9월" in row 3, column 5; the charge edit is IDC_CHARGE_JUL + 2 in column 6,
            // its check in column 7, and the paid pair in columns 8 and 9.
            const int ids[] = {(half == 0 ? int(IDC_CHARGE_JAN) : int(IDC_CHARGE_JUL)) + i,
                               (half == 0 ? int(IDC_PAY_JAN) : int(IDC_PAY_JUL)) + i};
            for (int k = 0; k < 2; ++k) {
                m->addWidget(m_form.Make(ids[k], new QLineEdit(this)), i + 1, col + 1 + k * 2);
                m->addWidget(m_form.Make(ids[k] + kMonthCheckOffset, new QCheckBox(this)), i + 1, col + 2 + k * 2);
            }
        }
    }
    g = new QGridLayout;
    right->addLayout(g);
    m_form.AddEdit(g, 0, 0, IDC_INSTALMENT, QStringLiteral("분할납부액"), 0);
    m_form.AddEdit(g, 0, 2, IDC_PREPAID, QStringLiteral("선수금"), 0);
    m_form.AddEdit(g, 1, 0, IDC_YEAR_UNPAID, QStringLiteral("당해년도미납액"), 0);
    m_form.AddEdit(g, 1, 2, IDC_DEPOSIT, QStringLiteral("입금액"), 0);

    // The photo and its buttons, which have no action.
    auto* side = new QHBoxLayout;
    right->addLayout(side);
    auto* photo = new QLabel(this);
    photo->setFrameShape(QFrame::Box);
    photo->setFixedSize(90, 110);
    side->addWidget(photo);
    auto* sideButtons = new QVBoxLayout;
    side->addLayout(sideButtons);
    for (auto [id, caption] : {std::pair{int(IDC_PRINT), "출력"}, std::pair{int(IDC_PHOTO), "사진등록"},
                               std::pair{int(IDC_EMPLOYMENT), "취업 관리"},
                               std::pair{int(IDC_CAR_REPORT), "차량대폐차신고"}}) {
        auto* b = m_form.Make(id, new QPushButton(QString::fromUtf8(caption), this));
        b->setAutoDefault(false);
        b->setEnabled(false);
        sideButtons->addWidget(b);
    }

    // The tabs have no page behind them.
    m_pTabs = m_form.Make(IDC_TABS, new QTabBar(this));
    top->addWidget(m_pTabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = m_form.Make(IDC_SAVE, new QPushButton(QStringLiteral("저장"), this));
    auto* close = m_form.Make(IDC_CLOSE, new QPushButton(QStringLiteral("닫기"), this));
    for (QPushButton* b : {save, close}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    // Closing discards what was typed, without asking.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Covers a dialog shown without going through Open. A dialog can be shown more than once, and the
// flag keeps a later show from loading again over what the user has typed.
void CDlgRiderInfoTruck::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Defaults are written first and the stored record over them, so a new driver, or one that could
// not be loaded, still gets a filled form. The tabs are added only while there are none, so a
// second call does not double them.
void CDlgRiderInfoTruck::OnInitDialog()
{
    m_bInitialised = true;
    if (m_pTabs->count() == 0)
        for (const char* tab : kTabs)
            m_pTabs->addTab(QString::fromUtf8(tab));
    // A new driver's dates are today's.
    const QDateTime now = QDateTime::currentDateTime();
    // Seconds and milliseconds are dropped: 10:42:37 becomes 10:42:00. Dates that are already
    // valid are left alone in the loop below.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    for (QDateTime* t : {&m_truck.dtJoin, &m_truck.dtLicense, &m_truck.dtQualification, &m_truck.dtModelYear,
                         &m_truck.dtRegistration, &m_truck.dtTraining, &m_truck.dtPermit, &m_truck.dtLeave})
        if (!t->isValid())
            *t = minute;
    writeControls();
    LoadRider();
}

// Replaces m_truck with the stored record and shows it. When no row comes back, m_truck and the
// screen stay as they were after the defaults.
void CDlgRiderInfoTruck::LoadRider()
{
    if (m_nRiderID < 1)
        return;
    // Brings m_truck in line with the controls before the request, so the two agree if no row
    // arrives.
    readControls();
    const CResult<CRiderService::tagRiderTruck> row = m_riders.RiderTruck(m_nRiderID);
    // Tells a failed call from a key that has no record: only the failed call blocks OnSave. A
    // later successful load clears the flag again.
    m_bLoadFailed = !row && row.CallFailed();
    if (!row)
        return; // an unknown key loads nothing
    m_truck = *row;
    // Must come before writeControls, which copies strPassword into the field. Leaving the field
    // untouched then sends an empty password, which keeps the stored one.
    m_truck.strPassword.clear();
    writeControls();
}

// Gives an empty name when there is no document, the code is unknown or its entry is null. find is
// used because operator[] would add an entry to the shared map.
QString CDlgRiderInfoTruck::CompanyName(int code) const
{
    if (!m_pDoc)
        return QString();
    auto it = m_pDoc->m_mapAllCompany.find(code);
    return it != m_pDoc->m_mapAllCompany.end() && it->second ? it->second->m_strName : QString();
}

// Copies m_truck to the screen, replacing what was typed, so it is called only while the dialog is
// being filled and not after a refused save.
void CDlgRiderInfoTruck::writeControls()
{
    const CRiderService::tagRiderTruck& t = m_truck;
    Edit(IDC_COMPANY)->setText(t.nCompanyID > 0 ? CompanyName(t.nCompanyID) : QString());
    Edit(IDC_RIDER_NO)->setText(QString::number(t.nRiderNo));
    Edit(IDC_NAME)->setText(t.strName);
    Edit(IDC_RESIDENT_NO)->setText(t.strResidentNo);
    Edit(IDC_MOBILE)->setText(t.strMobile);
    Edit(IDC_TEL)->setText(t.strTel);
    // button() returns null for a position other than 0 or 1, and the radios then stay as they
    // are.
    if (QAbstractButton* b = m_employed->button(t.nEmployedPos))
        b->setChecked(true);
    Check(IDC_HIRED)->setChecked(t.nHired != 0);
    Edit(IDC_LICENSE_NO)->setText(t.strLicenseNo);
    Edit(IDC_QUALIFICATION_NO)->setText(t.strQualificationNo);
    // Being editable, the combo shows a stored year that is missing from its list, so 2020 appears
    // although the list ends at 2018. The tonnage relies on the same behaviour.
    Combo(IDC_TRAINING_YEAR)->setCurrentText(t.strTrainingYear);
    Check(IDC_TRAINING_JOINED)->setChecked(t.nTrainingJoined != 0);
    Text(IDC_ADDRESS)->setPlainText(t.strAddress);
    Text(IDC_MEMO)->setPlainText(t.strMemo);
    Edit(IDC_BIZ_NO)->setText(t.strBizNo);
    Check(IDC_PROXY_REPORT)->setChecked(t.nProxyReport != 0);
    Edit(IDC_LOGIN_ID)->setText(t.strLoginID);
    Edit(IDC_PASSWORD)->setText(t.strPassword);
    Check(IDC_RETIRED)->setChecked(t.nRetired != 0);
    Edit(IDC_CAR_NO)->setText(t.strCarNo);
    Edit(IDC_CAR_NAME)->setText(t.strCarName);
    Combo(IDC_TONNAGE)->setCurrentText(t.strTonnage);
    Edit(IDC_CHASSIS_NO)->setText(t.strChassisNo);
    SelectPosition(Combo(IDC_CAR_CLASS), t.nCarClass);
    SelectPosition(Combo(IDC_CAR_BODY), t.nCarBody);
    Edit(IDC_GARAGE)->setText(t.strGarage);
    Edit(IDC_MAIN_OFFICE)->setText(t.strMainOffice);
    const std::pair<int, const QDateTime*> dates[] = {
        {IDC_JOIN, &t.dtJoin},           {IDC_LEAVE, &t.dtLeave},
        {IDC_LICENSE_DATE, &t.dtLicense}, {IDC_QUALIFICATION_DATE, &t.dtQualification},
        {IDC_TRAINING_DATE, &t.dtTraining}, {IDC_MODEL_YEAR, &t.dtModelYear},
        {IDC_REGISTRATION_DATE, &t.dtRegistration}, {IDC_PERMIT_DATE, &t.dtPermit},
    };
    // An invalid date is skipped and its control keeps the value it had, which after OnInitDialog
    // is the current minute.
    for (auto [id, value] : dates)
        if (value->isValid())
            Date(id)->setDateTime(*value);
}

// Copies the editable fields back into m_truck. Rider id, company and driver number are not
// touched here; they come from the load, and OnSave settles the two ids.
void CDlgRiderInfoTruck::readControls()
{
    CRiderService::tagRiderTruck& t = m_truck;
    t.strName = Edit(IDC_NAME)->text();
    t.strResidentNo = Edit(IDC_RESIDENT_NO)->text();
    t.strMobile = Edit(IDC_MOBILE)->text();
    t.strTel = Edit(IDC_TEL)->text();
    // checkedId() is -1 when no radio is chosen; that is stored as 0, "취업".
    t.nEmployedPos = qMax(m_employed->checkedId(), 0);
    t.nHired = Check(IDC_HIRED)->isChecked() ? 1 : 0;
    t.strLicenseNo = Edit(IDC_LICENSE_NO)->text();
    t.strQualificationNo = Edit(IDC_QUALIFICATION_NO)->text();
    t.strTrainingYear = Combo(IDC_TRAINING_YEAR)->currentText();
    t.nTrainingJoined = Check(IDC_TRAINING_JOINED)->isChecked() ? 1 : 0;
    t.strAddress = PlainText(Text(IDC_ADDRESS));
    t.strMemo = PlainText(Text(IDC_MEMO));
    t.strBizNo = Edit(IDC_BIZ_NO)->text();
    t.nProxyReport = Check(IDC_PROXY_REPORT)->isChecked() ? 1 : 0;
    t.strLoginID = Edit(IDC_LOGIN_ID)->text();
    t.strPassword = Edit(IDC_PASSWORD)->text();
    t.nRetired = Check(IDC_RETIRED)->isChecked() ? 1 : 0;
    t.strCarNo = Edit(IDC_CAR_NO)->text();
    t.strCarName = Edit(IDC_CAR_NAME)->text();
    t.strTonnage = Combo(IDC_TONNAGE)->currentText();
    t.strChassisNo = Edit(IDC_CHASSIS_NO)->text();
    // A combo without a selection reports -1, stored as 0, "-". A position that SelectPosition
    // could not show is therefore saved as 0 as well.
    t.nCarClass = qMax(Combo(IDC_CAR_CLASS)->currentIndex(), 0);
    t.nCarBody = qMax(Combo(IDC_CAR_BODY)->currentIndex(), 0);
    t.strGarage = Edit(IDC_GARAGE)->text();
    t.strMainOffice = Edit(IDC_MAIN_OFFICE)->text();
    t.dtJoin = Date(IDC_JOIN)->dateTime();
    t.dtLeave = Date(IDC_LEAVE)->dateTime();
    t.dtLicense = Date(IDC_LICENSE_DATE)->dateTime();
    t.dtQualification = Date(IDC_QUALIFICATION_DATE)->dateTime();
    t.dtTraining = Date(IDC_TRAINING_DATE)->dateTime();
    t.dtModelYear = Date(IDC_MODEL_YEAR)->dateTime();
    t.dtRegistration = Date(IDC_REGISTRATION_DATE)->dateTime();
    t.dtPermit = Date(IDC_PERMIT_DATE)->dateTime();
}

// Each check that fails returns before the service is asked to save and leaves the dialog open
// with its contents. Only a successful save reaches accept().
void CDlgRiderInfoTruck::OnSave()
{
    // After a failed load the form holds defaults, not the driver's data, and saving would write
    // those over his record.
    if (m_bLoadFailed) {
        AfxMessageBox(QStringLiteral("기사 정보를 읽지 못해 저장할 수 없습니다. 창을 닫고 다시 여세요."), MB_ICONWARNING);
        return;
    }
    readControls();
    // A reference, not a copy: t follows later changes to m_truck, including the ids set below.
    const CRiderService::tagRiderTruck& t = m_truck;
    // Asks about the driver number, mobile and resident number within the logged-in company.
    // m_nRiderID goes along so the service knows which driver is being edited.
    const CResult<CRiderService::tagRiderDuplicate> dup =
        m_riders.CheckRiderDuplicate(m_app.m_nCompanyCode, t.nRiderNo, t.strMobile, t.strResidentNo, m_nRiderID);
    if (!dup) {
        // The save stops in both cases, but the message here appears only when the call itself
        // went through without giving a result.
        if (!dup.CallFailed())
            AfxMessageBox(QStringLiteral("기사 중복 확인을 하지 못했습니다. 다시 시도하세요."), MB_ICONWARNING);
        return;
    }
    // Code 2 is the one answer that stops the save, and the text shown comes from the service.
    // Other codes go on.
    if (dup->nCode == 2) {
        ShowMessageBox(dup->strMessage, QStringLiteral("중복 에러"), MB_OK);
        return;
    }
    // An existing driver stays in his own company.
    m_truck.nRiderID = m_nRiderID > 0 ? m_nRiderID : 0;
    // A new driver gets the company of the logged-in user, and so does an existing one whose
    // record names none. With company 3 logged in, an existing driver of company 12 keeps 12,
    // while one with 0 gets 3.
    if (m_nRiderID < 1 || m_truck.nCompanyID <= 0)
        m_truck.nCompanyID = m_app.m_nCompanyCode;
    const CResult<int> key = m_riders.SaveRiderTruck(m_truck);
    if (!key) {
        // Nothing saved: the dialog stays open with what was typed.
        AfxMessageBox(key.Message(), MB_ICONWARNING);
        return;
    }
    // The service returns the record's key, which turns a new driver into an existing one in this
    // object before the dialog closes.
    m_nRiderID = key.Value();
    m_truck.nRiderID = m_nRiderID;
    accept();
}

// Lists the six month checks under a heading by counting up from the column's first amount id.
// IDC_HEAD_PAY_SECOND gives IDC_PAY_JUL + 0 to 5, each plus kMonthCheckOffset, so July to
// December. This must match the numbering in BuildControls. Another id gives an empty list.
QList<int> CDlgRiderInfoTruck::ColumnChecks(int headId)
{
    int first = 0;
    switch (headId) {
    case IDC_HEAD_CHARGE_FIRST: first = IDC_CHARGE_JAN; break;
    case IDC_HEAD_PAY_FIRST: first = IDC_PAY_JAN; break;
    case IDC_HEAD_CHARGE_SECOND: first = IDC_CHARGE_JUL; break;
    case IDC_HEAD_PAY_SECOND: first = IDC_PAY_JUL; break;
    default: return {};
    }
    QList<int> ids;
    for (int i = 0; i < 6; ++i)
        ids << first + i + kMonthCheckOffset;
    return ids;
}

// Copies the heading's new state to its six months, overwriting marks set one by one. It does not
// work the other way: changing a month leaves the heading as it is.
void CDlgRiderInfoTruck::OnColumnHead(int headId)
{
    const bool on = Check(headId)->isChecked();
    for (int id : ColumnChecks(headId))
        Check(id)->setChecked(on);
}

void CDlgRiderInfoTruck::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog (what was typed stays); Esc does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the event ends it here, so QDialog's own Enter handling does not run. The
        // address and memo boxes take Enter themselves as a new line, so typing there is not
        // affected.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

/*
 * Edits the fees of one company and the dates from which they apply. Values live in the public
 * members: LoadComPrice fills them from the service, DoDataExchange moves them to the controls and
 * back, and OnApply saves them. The two tables below tie control ids to members and drive both
 * directions of the exchange. The opener sets m_nCompanyID before the first show, because that is
 * when the values are loaded.
 */
#include "office/CDlgSetComPrice.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Pairs a control id with a pointer to member, so that one loop can read or write any of the
// amounts as this->*f.member.
struct AmountField {
    int id;
    int CDlgSetComPrice::*member;
};
// An entry needs a line edit with the same id from the constructor, as DoDataExchange uses the
// result of Edit unchecked. A new amount must also be copied in LoadComPrice and in OnApply, which
// do not use this table.
constexpr AmountField kAmounts[] = {
    {CDlgSetComPrice::IDC_QUICK_RIDER_FEE, &CDlgSetComPrice::m_nQuickRiderFee},
    {CDlgSetComPrice::IDC_SUBWAY_RIDER_FEE, &CDlgSetComPrice::m_nSubwayRiderFee},
    {CDlgSetComPrice::IDC_COMPANY_FEE, &CDlgSetComPrice::m_nCompanyFee},
    {CDlgSetComPrice::IDC_MIN_RIDERS, &CDlgSetComPrice::m_nMinRiders},
    {CDlgSetComPrice::IDC_ASSOCIATION_FEE, &CDlgSetComPrice::m_nAssociationFee},
    {CDlgSetComPrice::IDC_MUTUAL_AID_FEE, &CDlgSetComPrice::m_nMutualAidFee},
    {CDlgSetComPrice::IDC_DAILY_FEE, &CDlgSetComPrice::m_nDailyFee},
};

struct DateField {
    int id;
    QDateTime CDlgSetComPrice::*member;
};
// The same pairing for the dates, looked up through Picker.
constexpr DateField kDates[] = {
    {CDlgSetComPrice::IDC_PROGRAM_FEE_START, &CDlgSetComPrice::m_dtProgramFeeStart},
    {CDlgSetComPrice::IDC_ASSOCIATION_FEE_START, &CDlgSetComPrice::m_dtAssociationFeeStart},
    {CDlgSetComPrice::IDC_MUTUAL_AID_FEE_START, &CDlgSetComPrice::m_dtMutualAidFeeStart},
    {CDlgSetComPrice::IDC_DAILY_FEE_START, &CDlgSetComPrice::m_dtDailyFeeStart},
};

} // namespace

CDlgSetComPrice::CDlgSetComPrice(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("회사 요금 설정"));
    CPloverApp::PaintDialogBackground(this);
    // One common moment for all four dates; it is what the pickers show for a new company or after
    // a failed load.
    const QDateTime now = QDateTime::currentDateTime();
    m_dtProgramFeeStart = m_dtAssociationFeeStart = m_dtMutualAidFeeStart = m_dtDailyFeeStart = now;

    // One validator serves all amount fields. It lets through an empty text and any length of
    // digits, such as 3000000000, which does not fit an int, so DoDataExchange still has to check
    // the conversion.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto amount = [this, digits](int id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setValidator(digits);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    auto picker = [this](int id) {
        auto* edit = new QDateTimeEdit(this);
        edit->setObjectName(QString::number(id));
        // Only the date is shown, but the value keeps its time of day, which dateTime() hands back
        // on saving.
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        return edit;
    };
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    auto* program = new QGroupBox(QStringLiteral("프로그램 사용료 설정"), this);
    auto* pg = new QGridLayout(program);
    pg->addWidget(label("퀵기사"), 0, 0);
    pg->addWidget(amount(IDC_QUICK_RIDER_FEE), 0, 1);
    pg->addWidget(label("원"), 0, 2);
    pg->addWidget(label("지하철기사"), 1, 0);
    pg->addWidget(amount(IDC_SUBWAY_RIDER_FEE), 1, 1);
    pg->addWidget(label("원"), 1, 2);
    pg->addWidget(label("회사"), 2, 0);
    pg->addWidget(amount(IDC_COMPANY_FEE), 2, 1);
    pg->addWidget(label("원"), 2, 2);
    pg->addWidget(label("기사"), 3, 0);
    pg->addWidget(amount(IDC_MIN_RIDERS), 3, 1);
    pg->addWidget(label("명 미만시 과금"), 3, 2);
    pg->addWidget(label("과금 적용일"), 4, 0);
    pg->addWidget(picker(IDC_PROGRAM_FEE_START), 4, 1, 1, 2);

    auto* dues = new QGroupBox(QStringLiteral("회비 설정"), this);
    auto* dg = new QGridLayout(dues);
    const struct {
        const char* caption;
        int amountId;
        int dateId;
    } rows[] = {{"연합회 회비", IDC_ASSOCIATION_FEE, IDC_ASSOCIATION_FEE_START},
                {"상조회 회비", IDC_MUTUAL_AID_FEE, IDC_MUTUAL_AID_FEE_START},
                {"일 회비", IDC_DAILY_FEE, IDC_DAILY_FEE_START}};
    int r = 0;
    for (const auto& row : rows) {
        dg->addWidget(label(row.caption), r, 0);
        dg->addWidget(amount(row.amountId), r, 1);
        dg->addWidget(label("원"), r, 2);
        dg->addWidget(label("과금 적용일"), r, 3);
        dg->addWidget(picker(row.dateId), r, 4);
        ++r;
    }

    auto* apply = new QPushButton(QStringLiteral("적용"), this);
    apply->setObjectName(QStringLiteral("IDOK"));
    apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(apply, &QPushButton::clicked, this, &CDlgSetComPrice::OnApply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(program, 0, 0);
    layout->addWidget(dues, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 2);
}

// Searches the children by the object name the constructor gave them, the id in decimal digits. An
// unknown id, or one that belongs to a date picker, gives null.
QLineEdit* CDlgSetComPrice::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QDateTimeEdit* CDlgSetComPrice::Picker(int id) const
{
    return findChild<QDateTimeEdit*>(QString::number(id));
}

// Loads on the first show only. A dialog hidden and shown again keeps what was typed, which a
// second load would overwrite.
void CDlgSetComPrice::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetComPrice::OnInitDialog()
{
    // Set here and not in showEvent, so that an opener that calls OnInitDialog itself does not
    // cause a second load when the dialog appears.
    m_bInitDone = true;
    LoadComPrice();
}

void CDlgSetComPrice::LoadComPrice()
{
    // Without a company id there is nothing to query; the form then shows the members as they
    // stand, including values the opener has put there.
    if (m_nCompanyID != 0) {
        const CResult<COfficeService::tagComPrice> r = COfficeService(m_app).LoadComPrice(m_nCompanyID);
        if (r) {
            m_nQuickRiderFee = r->nQuickRiderFee;
            m_nSubwayRiderFee = r->nSubwayRiderFee;
            m_nCompanyFee = r->nCompanyFee;
            m_nMinRiders = r->nMinRiders;
            m_nAssociationFee = r->nAssociationFee;
            m_nMutualAidFee = r->nMutualAidFee;
            m_dtProgramFeeStart = r->dtProgramFeeStart;
            m_dtAssociationFeeStart = r->dtAssociationFeeStart;
            m_dtMutualAidFeeStart = r->dtMutualAidFeeStart;
            m_nDailyFee = r->nDailyFee;
            m_dtDailyFeeStart = r->dtDailyFeeStart;
        }
    }
    DoDataExchange(false);
}

// With save false it fills the controls and cannot fail. With save true it reads the amounts in
// table order and stops at the first one that is not an int, focused and selected for correction.
// If the fourth field is empty, the first three members already hold their new values and the
// dates are untouched.
bool CDlgSetComPrice::DoDataExchange(bool save)
{
    if (!save) {
        for (const AmountField& f : kAmounts)
            Edit(f.id)->setText(QString::number(this->*f.member));
        for (const DateField& f : kDates)
            Picker(f.id)->setDateTime(this->*f.member);
        return true;
    }
    for (const AmountField& f : kAmounts) {
        QLineEdit* edit = Edit(f.id);
        bool ok = false;
        const int value = edit->text().trimmed().toInt(&ok);
        if (!ok) {
            ShowMessageBox(QStringLiteral("정수를 입력하십시오."), QString(), MB_ICONEXCLAMATION);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        this->*f.member = value;
    }
    for (const DateField& f : kDates)
        this->*f.member = Picker(f.id)->dateTime();
    return true;
}

void CDlgSetComPrice::OnApply()
{
    if (!DoDataExchange(true))
        return;
    // There is no record to save to yet. The dialog still closes as accepted, and m_bDeferredSave
    // tells the opener that the values exist only in the members.
    if (m_nCompanyID < 1) {
        m_bDeferredSave = true;
        done(QDialog::Accepted);
        return;
    }
    COfficeService::tagComPrice p;
    p.nQuickRiderFee = m_nQuickRiderFee;
    p.nSubwayRiderFee = m_nSubwayRiderFee;
    p.nCompanyFee = m_nCompanyFee;
    p.nMinRiders = m_nMinRiders;
    p.nAssociationFee = m_nAssociationFee;
    p.nMutualAidFee = m_nMutualAidFee;
    p.dtProgramFeeStart = m_dtProgramFeeStart;
    p.dtAssociationFeeStart = m_dtAssociationFeeStart;
    p.dtMutualAidFeeStart = m_dtMutualAidFeeStart;
    p.nDailyFee = m_nDailyFee;
    p.dtDailyFeeStart = m_dtDailyFeeStart;
    // The user's id goes along with the values. The dialog closes only after the service has
    // reported success.
    const CResult<> r = COfficeService(m_app).SaveComPrice(m_nCompanyID, p, m_app.m_nUserID);
    if (!r) {
        // Not stored: the values stay for another try.
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QStringLiteral("알림"), MB_ICONWARNING);
        return;
    }
    done(QDialog::Accepted);
}

// The truck panel of the order window: load sharing, loading and unloading
// methods, days and times, and the summary tag they give at the head of the
// remark.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CPloverApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// A tag this panel wrote: "[...-A]" with no bracket inside.
const QRegularExpression& TruckTagPattern()
{
    // Brackets are barred inside the match so that it can't start at an earlier tag: in
    // "[급][지금상-A]메모" it finds "[지금상-A]" and leaves "[급]" alone. The pattern is static, so it is
    // compiled once.
    static const QRegularExpression re(QStringLiteral("\\[[^\\[\\]]*-A\\]"));
    return re;
}

// Index 0 counts as no choice, and so does -1 of an empty combo; both give an empty text that adds
// nothing to the tag.
QString Selected(const QComboBox* c)
{
    return c->currentIndex() > 0 ? c->currentText() : QString();
}

void ToFirstItem(QComboBox* c)
{
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// The day of one side: its name by code, or the typed number of days (code 4).
template <std::size_t N>
QString DayText(int day, const char* const (&names)[N], const QString& typedDays)
{
    // The names are tried before code 4, so a table must stay at four names or fewer or it would
    // hide the typed days. Code 4 with "3" typed gives "3일"; code 3 gives nothing for the three
    // load names but a name for the four unload names.
    if (day >= 0 && day < int(N))
        return QString::fromUtf8(names[day]);
    return day == 4 ? typedDays + QStringLiteral("일") : QString();
}

// One side back to no method, no day and the first item of its time combos.
void ResetSide(int& method, int& day, QString& days, std::initializer_list<QComboBox*> times)
{
    // The references are the caller's members, so they reach the screen with the caller's
    // DoDataExchange(false), while the combos change here at once.
    method = 0;
    day = 0;
    days.clear();
    for (QComboBox* c : times)
        ToFirstItem(c);
}

// Half-day and hour only together, the minute on its own.
QString TimeText(const QComboBox* amPm, const QComboBox* hour, const QComboBox* minute)
{
    QString t;
    // A half-day with the hour still at its first item is dropped, as it would say nothing alone.
    if (amPm->currentIndex() > 0 && hour->currentIndex() > 0)
        t = amPm->currentText() + hour->currentText();
    return t + Selected(minute);
}

} // namespace

// Meant to run once for a window: a second run would connect the same handlers again and rebuild
// the tag twice for one click.
void CDlgOrderNew::WireTruckPanel()
{
    // The inner lambda keeps its own copy of run, which must outlive this function.
    auto clicked = [this](int id, std::function<void()> run) {
        connect(Ctl<QAbstractButton>(id), &QAbstractButton::clicked, this, [run] { run(); });
    };
    clicked(2320, [this] { OnTruckLoadShare(0); });
    clicked(2321, [this] { OnTruckLoadShare(1); });
    // These buttons change nothing else on the panel, so reading the form and rebuilding the tag
    // is enough.
    for (int id : {2324, 2325, 2326, 2327, 2328, 2341, 2342, 2343, 2344, 2345, 2329, 2330, 2331})
        clicked(id, [this] { OnTruckPanelChanged(); });
    // Ids 2346 to 2349 stand for day codes 0 to 3; button 2348, for example, passes 2.
    for (int day = 0; day < 4; ++day)
        clicked(2346 + day, [this, day] { OnTruckUnloadDay(day); });
    clicked(2340, [this] { OnTruckResetLoad(); });
    clicked(2351, [this] { OnTruckResetUnload(); });
    // activated comes from a user's choice and not from setCurrentIndex, so ToFirstItem doesn't
    // call back into the handlers.
    for (QComboBox* c : {m_cmbVolume, m_cmbWeight, m_cmbLoadAmPm, m_cmbLoadHour, m_cmbLoadMinute, m_cmbUnloadAmPm,
                         m_cmbUnloadHour, m_cmbUnloadMinute})
        connect(c, &QComboBox::activated, this, [this] { OnTruckPanelChanged(); });
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (int id : {2338, 2339}) {
        auto* e = Ctl<QLineEdit>(id);
        e->setValidator(new QRegularExpressionValidator(digits, e));
        const bool unload = id == 2339;
        // textEdited is silent when the program sets the text, so a refresh of the form doesn't
        // set the day code to 4.
        connect(e, &QLineEdit::textEdited, this, [this, unload] { OnTruckDaysEdited(unload); });
    }
    EnableTruckCombos();
}

void CDlgOrderNew::EnableTruckCombos()
{
    m_cmbVolume->setEnabled(m_nLoadShare == 1);
    m_cmbWeight->setEnabled(m_nLoadShare == 1);
    // Day 3, 당착/내착, takes no time of arrival.
    for (QComboBox* c : {m_cmbUnloadAmPm, m_cmbUnloadHour, m_cmbUnloadMinute})
        c->setEnabled(m_nUnloadDay != 3);
}

// Rebuilds the tag from the members and, for times, sizes and typed days, straight from the
// controls. Handlers must therefore read the form and reset their combos before they call it. For
// companies other than 1828 and 1 the remark isn't touched.
void CDlgOrderNew::BuildTruckOptionText()
{
    const int companyNo = m_app.m_company.m_nCompanyNo;
    if (companyNo != 1828 && companyNo != 1)
        return;
    // only the tag this panel wrote before is replaced; other tags stay
    m_strRemark = Text(880);
    const QRegularExpressionMatch old = TruckTagPattern().match(m_strRemark);
    if (old.hasMatch())
        m_strRemark.remove(old.capturedStart(), old.capturedLength());
    // Written back before the car kind is tested, so that leaving car kind 5 also takes the old
    // tag away.
    SetText(880, m_strRemark);
    if (m_nCarKind != 5)
        return;

    // Load share 1 with no sizes, load day 0, unload day 1, no times, load method 0 and unload
    // method 1 give "[혼적 지금상 내일착 지/수-A]".
    QString p;
    if (m_nLoadShare == 1)
        p = QStringLiteral("혼적") + Selected(m_cmbVolume) + Selected(m_cmbWeight);
    if (!p.isEmpty())
        p += QLatin1Char(' ');

    static const char* const kLoadDays[] = {"지금", "당일", "내일"};
    QString day = DayText(m_nLoadDay, kLoadDays, Text(2338));
    if (!day.isEmpty())
        p += day + TimeText(m_cmbLoadAmPm, m_cmbLoadHour, m_cmbLoadMinute) + QStringLiteral("상");

    // Day 3 already ends in 착, which is why the suffix is left out for it below.
    static const char* const kUnloadDays[] = {"당일", "내일", "월", "당착/내착"};
    day = DayText(m_nUnloadDay, kUnloadDays, Text(2339));
    if (!day.isEmpty())
        p += QLatin1Char(' ') + day + TimeText(m_cmbUnloadAmPm, m_cmbUnloadHour, m_cmbUnloadMinute)
             + (m_nUnloadDay == 3 ? QString() : QStringLiteral("착"));

    // Both sides index this one table. A code outside 0 to 4 leaves its side out, and the slash
    // goes with the loading method.
    static const char* const kMethods[] = {"지", "수", "호", "크", "컨"};
    if (m_nLoadMethod >= 0 && m_nLoadMethod <= 4)
        p += QLatin1Char(' ') + QString::fromUtf8(kMethods[m_nLoadMethod]) + QLatin1Char('/');
    if (m_nUnloadMethod >= 0 && m_nUnloadMethod <= 4)
        p += QString::fromUtf8(kMethods[m_nUnloadMethod]);

    // The "-A]" ending is what TruckTagPattern looks for next time; change both together, or tags
    // will pile up in the remark.
    m_strRemark = QLatin1Char('[') + p + QStringLiteral("-A]") + m_strRemark;
    SetText(880, m_strRemark);
}

void CDlgOrderNew::OnTruckLoadShare(int share)
{
    DoDataExchange(true);
    const bool mixed = share == 1;
    // The sizes are cleared so that a later return to 혼적 doesn't bring back an earlier choice.
    if (!mixed) {
        ToFirstItem(m_cmbVolume);
        ToFirstItem(m_cmbWeight);
    }
    m_cmbVolume->setEnabled(mixed);
    m_cmbWeight->setEnabled(mixed);
    BuildTruckOptionText();
}

void CDlgOrderNew::OnTruckPanelChanged()
{
    DoDataExchange(true);
    BuildTruckOptionText();
}

void CDlgOrderNew::OnTruckUnloadDay(int day)
{
    DoDataExchange(true);
    // The combos go to their first item before the tag is built, because TimeText reads them even
    // when they are disabled.
    const bool timed = day != 3;
    for (QComboBox* c : {m_cmbUnloadAmPm, m_cmbUnloadHour, m_cmbUnloadMinute}) {
        if (!timed)
            ToFirstItem(c);
        c->setEnabled(timed);
    }
    BuildTruckOptionText();
}

void CDlgOrderNew::OnTruckDaysEdited(bool unload)
{
    const int edit = unload ? 2339 : 2338;
    const int hidden = unload ? 2350 : 2333;
    // An emptied box leaves the day code as it was.
    if (Text(edit).isEmpty() || Pressed(hidden))
        return;
    // the form is read first so that nothing typed elsewhere is lost by the refresh
    DoDataExchange(true);
    (unload ? m_strUnloadDays : m_strLoadDays) = Text(edit);
    (unload ? m_nUnloadDay : m_nLoadDay) = 4;
    DoDataExchange(false);
    BuildTruckOptionText();
}

void CDlgOrderNew::OnTruckResetLoad()
{
    // The form is read before the reset, or the write back below would overwrite fields edited
    // since the last read.
    DoDataExchange(true);
    ResetSide(m_nLoadMethod, m_nLoadDay, m_strLoadDays, {m_cmbLoadAmPm, m_cmbLoadHour, m_cmbLoadMinute});
    DoDataExchange(false);
}

void CDlgOrderNew::OnTruckResetUnload()
{
    DoDataExchange(true);
    ResetSide(m_nUnloadMethod, m_nUnloadDay, m_strUnloadDays, {m_cmbUnloadAmPm, m_cmbUnloadHour, m_cmbUnloadMinute});
    DoDataExchange(false);
}

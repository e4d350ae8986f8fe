// The truck-driver record against a small office: a new driver saved,
// reloaded and changed; the duplicate check; the password kept as a hash;
// the driver's own company and leaving time; failed saves; the form.
#include "document/CPloverDoc.h"
#include "riders/CDlgRiderInfoTruck.h"
#include "services/CRiderService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

using D = CDlgRiderInfoTruck;

// Head office 700 with branch 701; head office 990 of another office.
// Operator 71 holds the rider-administration right the save asks for. Rider 7001 of the branch
// has left at 14:37; 7002 of the head office holds rider number 0 and a
// resident number; 7003 belongs to the other office.
class RiderTruckDb : public DbTest {
public:
    // Runs once before the first case, so the office's rows are inserted a single time and a case
    // that adds or changes rows has to allow for that. A null s_app after the base call means
    // there is nothing to seed, and the inserts are skipped.
    static void SetUpTestSuite()
    {
        DbTest::SetUpTestSuite();
        if (!s_app)
            return;
        // The text passes through fromUtf8 because the names are Korean. The leaving time of 7001
        // is 14:37 and not midnight, so a save that kept only the date would show. The two riders
        // who have not left carry a leave_date equal to their hire_date.
        Sql(QString::fromUtf8(R"SQL(
INSERT INTO companies (company_id, parent_code, center_code, group_code, name) VALUES
  (700, 700, 700, 7, '칠백화물'), (701, 700, 700, 7, '칠백지사'), (990, 990, 990, 9, '구구화물');
INSERT INTO operators (user_id, company_id, login_id, password_hash, name, level, right_rider_admin) VALUES
  (71, 700, 'clerk7', crypt('pass7100', gen_salt('bf', 4)), '김배차', 0, true);
INSERT INTO riders (rider_id, company_id, rider_no, name, mobile, resident_no, retired, hire_date, leave_date,
                    memo, pda_phone) VALUES
  (7001, 701, 12, '박화물', '01070001001', '', true, '2020-02-01 00:00', '2024-03-05 14:37', '', ''),
  (7002, 700, 0, '최중복', '01070002002', '800101-1234567', false, '2020-02-01 00:00', '2020-02-01 00:00',
   '', '01070002999'),
  (7003, 990, 3, '남의기사', '01099003003', '', false, '2020-02-01 00:00', '2020-02-01 00:00', '', '');
)SQL"));
    }

protected:
    // A fatal assertion in the base SetUp returns only from that function, so the check below
    // stops this one from going on without a database. LogInAs and the App() fields then name the
    // same operator, 71, once for the session and once for the client state the dialog reads.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        LogInAs(71);
        App().m_nUserID = 71;
        App().m_nCompanyCode = 700;
        App().m_bRightRiderAdmin = true;
        App().m_bConnected = true;
        // A new document for each case, built after the login and the company code are in place.
        // Open hands the raw pointer to the dialog, so the fixture keeps ownership and the
        // document outlives dialogs that are local to a case.
        m_doc = std::make_unique<CPloverDoc>(App());
        m_doc->LoadAllCompanies();
    }

    // The key goes in before OnInitDialog, which is where the record is loaded; 0 opens the form
    // for a new driver. Nothing calls exec, so no modal loop runs and a case can call OnSave and
    // read result() directly.
    std::unique_ptr<D> Open(int riderID)
    {
        auto dlg = std::make_unique<D>(App(), m_doc.get());
        dlg->m_nRiderID = riderID;
        dlg->OnInitDialog();
        return dlg;
    }
    // Tries the three kinds of control in turn, each accessor being expected to give null for an
    // id of another kind. An id that fits none gives "?", which no field in the tables holds, so
    // it turns up as a mismatch and not as a crash.
    static QString Text(D& d, int id)
    {
        if (QLineEdit* e = d.Edit(id))
            return e->text();
        if (QPlainTextEdit* t = d.Text(id))
            return t->toPlainText();
        if (QComboBox* c = d.Combo(id))
            return c->currentText();
        return QStringLiteral("?");
    }
    // Follows the same order as Text, so both reach the same control for an id. An unknown id adds
    // a failure without ending the case. On a combo that is not editable, setCurrentText selects a
    // matching item and otherwise changes nothing, which the later comparison would reveal.
    static void SetText(D& d, int id, const QString& text)
    {
        if (QLineEdit* e = d.Edit(id))
            e->setText(text);
        else if (QPlainTextEdit* t = d.Text(id))
            t->setPlainText(text);
        else if (QComboBox* c = d.Combo(id))
            c->setCurrentText(text);
        else
            ADD_FAILURE() << id;
    }
    // Text that is not a number, an empty result included, becomes 0.
    static int Int(const QString& sql) { return Scalar(sql).toInt(); }
    static QString Hash(int rider)
    {
        return Scalar(QStringLiteral("SELECT password_hash FROM rider_truck_details WHERE rider_id = %1").arg(rider));
    }
    // Hashes the given password with the stored hash as its salt, which yields the stored hash
    // again only for the right password. The password is pasted into an SQL literal, so the caller
    // doubles its apostrophes. The cast gives "true" in full; a missing row or a null hash
    // compares as false.
    static bool PasswordIs(int rider, const QString& password)
    {
        return Scalar(QStringLiteral("SELECT (crypt('%1', password_hash) = password_hash)::text FROM rider_truck_details"
                                     " WHERE rider_id = %2").arg(password).arg(rider)) == QStringLiteral("true");
    }

    std::unique_ptr<CPloverDoc> m_doc;
};

// One control and its UTF-8 text for each of the two rounds: first when the driver is created,
// second when he is changed.
struct TextField {
    int id;
    const char* first;
    const char* second; // after the change
};

// Every text the record carries, apostrophes included.
const TextField kTexts[] = {
    {D::IDC_NAME, "O'Neil 김", "O'Neil 김철수"},
    {D::IDC_RESIDENT_NO, "900202-1000000", "900202-1000001"},
    {D::IDC_MOBILE, "01077007700", "01077007701"},
    {D::IDC_TEL, "02-700-7000", "02-700-7001"},
    {D::IDC_LICENSE_NO, "11-22-333333-44", "11-22-333333-45"},
    {D::IDC_QUALIFICATION_NO, "Q-'7'", "Q-8"},
    {D::IDC_TRAINING_YEAR, "2017", "2019년'"},
    {D::IDC_ADDRESS, "서울 'A'동\n2층", "부산 B동"},
    {D::IDC_MEMO, "메모 'x'", "메모\n두 줄"},
    {D::IDC_BIZ_NO, "123-45-67890", "123-45-67891"},
    {D::IDC_LOGIN_ID, "truck'7", "truck8"},
    {D::IDC_CAR_NO, "서울12가3456", "서울12가3457"},
    {D::IDC_CAR_NAME, "포터'II", "봉고"},
    {D::IDC_TONNAGE, "1.5톤", "2.5'톤"},
    {D::IDC_CHASSIS_NO, "KMF-1", "KMF-2"},
    {D::IDC_GARAGE, "경기 'C' 차고", "인천 차고"},
    {D::IDC_MAIN_OFFICE, "본사 '1'", "본사 2"},
};

// The same pairing for a date control, again with a different value in each round.
struct DateField {
    int id;
    QDateTime first, second;
};

// Hour and minute default to midnight, which is enough where only the date is compared.
QDateTime At(int y, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi)); }

// Round 0 creates the driver from key 0 and round 1 opens that same driver and changes every
// listed field. Each round saves in one dialog and checks in another.
TEST_F(RiderTruckDb, NewDriverIsSavedReloadedAndChanged)
{
    RecordingMessageSink sink;
    const std::vector<DateField> dates = {
        {D::IDC_JOIN, At(2021, 1, 4), At(2021, 2, 4)},
        {D::IDC_LICENSE_DATE, At(2010, 5, 6), At(2011, 5, 6)},
        {D::IDC_QUALIFICATION_DATE, At(2012, 7, 8), At(2013, 7, 8)},
        {D::IDC_TRAINING_DATE, At(2018, 9, 10), At(2019, 9, 10)},
        {D::IDC_MODEL_YEAR, At(2015, 1, 1), At(2016, 1, 1)},
        {D::IDC_REGISTRATION_DATE, At(2020, 3, 3), At(2020, 4, 4)},
        {D::IDC_PERMIT_DATE, At(2020, 6, 6), At(2020, 7, 7)},
    };
    // The row's employment radio button, three check box states held as 0 or 1, and two combo
    // indexes.
    struct Choice {
        int employedId, hired, joined, proxy, carClass, carBody;
    };
    // The second row differs from the first in every member, for example class 3 to 4 and body 4
    // to 6, so a value that the second save failed to write would still show its old state.
    const Choice choices[] = {{D::IDC_UNEMPLOYED, 1, 1, 0, 3, 4}, {D::IDC_EMPLOYED, 0, 0, 1, 4, 6}};

    int rider = 0;
    // rider is 0 on the first pass and holds the new key on the second, which is what turns the
    // second save into a change.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto dlg = Open(rider);
        D& d = *dlg;
        for (const TextField& f : kTexts)
            SetText(d, f.id, QString::fromUtf8(round == 0 ? f.first : f.second));
        for (const DateField& f : dates)
            d.Date(f.id)->setDateTime(round == 0 ? f.first : f.second);
        const Choice& c = choices[round];
        qobject_cast<QRadioButton*>(d.Control(c.employedId))->setChecked(true);
        d.Check(D::IDC_HIRED)->setChecked(c.hired);
        d.Check(D::IDC_TRAINING_JOINED)->setChecked(c.joined);
        d.Check(D::IDC_PROXY_REPORT)->setChecked(c.proxy);
        d.Combo(D::IDC_CAR_CLASS)->setCurrentIndex(c.carClass);
        d.Combo(D::IDC_CAR_BODY)->setCurrentIndex(c.carBody);
        d.OnSave();
        // Fatal, because without a saved driver the reload below has nothing to compare. The
        // collected messages are printed as the reason.
        ASSERT_EQ(d.result(), QDialog::Accepted) << sink.texts().join('\n').toStdString();
        // The save of a new driver writes his key back into the dialog. In round 1 the key is not
        // taken again, so the comparison below proves that the change did not create a second
        // driver.
        if (round == 0)
            rider = d.m_nRiderID;
        ASSERT_GT(rider, 0);
        EXPECT_EQ(d.m_nRiderID, rider);

        // A second dialog reads the record from the database; checking the first one would only
        // show what had been typed into its widgets.
        auto again = Open(rider);
        D& r = *again;
        EXPECT_EQ(Text(r, D::IDC_COMPANY), QStringLiteral("칠백화물"));
        for (const TextField& f : kTexts)
            EXPECT_EQ(Text(r, f.id), QString::fromUtf8(round == 0 ? f.first : f.second)) << f.id;
        // Only the date parts are compared, so a time of day added by the control or the column
        // does not matter here.
        for (const DateField& f : dates)
            EXPECT_EQ(r.Date(f.id)->date(), (round == 0 ? f.first : f.second).date()) << f.id;
        EXPECT_TRUE(qobject_cast<QRadioButton*>(r.Control(c.employedId))->isChecked());
        EXPECT_EQ(r.Check(D::IDC_HIRED)->isChecked(), c.hired == 1);
        EXPECT_EQ(r.Check(D::IDC_TRAINING_JOINED)->isChecked(), c.joined == 1);
        EXPECT_EQ(r.Check(D::IDC_PROXY_REPORT)->isChecked(), c.proxy == 1);
        EXPECT_EQ(r.Combo(D::IDC_CAR_CLASS)->currentIndex(), c.carClass);
        EXPECT_EQ(r.Combo(D::IDC_CAR_BODY)->currentIndex(), c.carBody);
    }
    // The sink has lived through both rounds, so this covers opening, saving and reopening: a
    // successful save shows no message box.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT company_id FROM riders WHERE rider_id = %1").arg(rider)), 700);
    // One history line per save, by the session's operator.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(edit_flag || ':' || operator_name, ',' ORDER BY history_id)"
                                    " FROM rider_history WHERE rider_id = %1").arg(rider)),
              QStringLiteral("0:김배차,1:김배차"));
    const QString change = Scalar(QStringLiteral("SELECT content FROM rider_history WHERE rider_id = %1 AND edit_flag = 1")
                                      .arg(rider));
    // Only the beginning is compared, as the other changed fields follow it. The resident number
    // changed as well, yet the entry goes straight from the name to the mobile number.
    EXPECT_TRUE(change.startsWith(QStringLiteral("이름: O'Neil 김 → O'Neil 김철수, 휴대폰: 01077007700 → 01077007701")))
        << change.toStdString();
}

// The check can answer with a code that the dialog lets pass. Each case first asks the service for
// the code and then saves the same values through the dialog, to tie the code to the outcome.
TEST_F(RiderTruckDb, OnlyDuplicateCodeTwoRefusesTheSave)
{
    struct Case {
        const char* name;
        const char* resident;
        int code; // what the check answers
        bool saved;
    };
    // Rider 7002 is the match in both cases. With another resident number only his rider number 0
    // coincides, which gives 1 and saves; with his own resident number the answer is 2 and the
    // save is refused.
    const Case cases[] = {
        {"rider number 0 is 최중복's", "930303-1000000", 1, true},
        {"resident number is 최중복's", "800101-1234567", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        const QString resident = QString::fromLatin1(c.resident);
        // The company, rider number 0, mobile and resident number are those the new driver below
        // will have. The mobile belongs to no seeded rider, so it cannot be what raises the code.
        const auto dup = CRiderService(App()).CheckRiderDuplicate(700, 0, QStringLiteral("01011112222"), resident, 0);
        ASSERT_TRUE(dup);
        EXPECT_EQ(dup->nCode, c.code);
        const int before = Int(QStringLiteral("SELECT count(*) FROM riders"));
        auto dlg = Open(0);
        D& d = *dlg;
        d.Edit(D::IDC_NAME)->setText(QStringLiteral("신규"));
        d.Edit(D::IDC_MOBILE)->setText(QStringLiteral("01011112222"));
        d.Edit(D::IDC_RESIDENT_NO)->setText(resident);
        d.OnSave();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.saved);
        EXPECT_EQ(Int(QStringLiteral("SELECT count(*) FROM riders")), before + (c.saved ? 1 : 0));
        if (c.saved) {
            EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join('\n').toStdString();
            // Removes the saved driver so that the next case starts from the seeded riders; he
            // would otherwise still be there with the same mobile number.
            Sql(QStringLiteral("DELETE FROM riders WHERE rider_id = %1").arg(d.m_nRiderID));
        } else {
            // Fatal, since the lines below index the first box. The expected text is the service's
            // own message, so the dialog must pass it on unchanged.
            ASSERT_EQ(sink.boxes.size(), 1);
            EXPECT_EQ(sink.boxes[0].caption, QStringLiteral("중복 에러"));
            EXPECT_EQ(sink.boxes[0].text, dup->strMessage);
            EXPECT_EQ(d.Edit(D::IDC_NAME)->text(), QStringLiteral("신규")); // what was typed stays
        }
    }
}

// Follows one driver through three saves: with a first password, with the field left empty, and
// with a second password.
TEST_F(RiderTruckDb, PasswordIsStoredAsAHashAndNeverReadBack)
{
    RecordingMessageSink sink;
    auto dlg = Open(0);
    dlg->Edit(D::IDC_NAME)->setText(QStringLiteral("비번기사"));
    EXPECT_EQ(dlg->Edit(D::IDC_PASSWORD)->echoMode(), QLineEdit::Password);
    // The apostrophe also tests that the password reaches the database without breaking a
    // statement.
    dlg->Edit(D::IDC_PASSWORD)->setText(QStringLiteral("first'pw1"));
    dlg->OnSave();
    ASSERT_EQ(dlg->result(), QDialog::Accepted) << sink.texts().join('\n').toStdString();
    const int rider = dlg->m_nRiderID;
    const QString hash = Hash(rider);
    // "$2" is how a bcrypt hash begins.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$2"))) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QStringLiteral("first")));
    // The doubled apostrophe is SQL quoting for PasswordIs; the password compared is first'pw1.
    EXPECT_TRUE(PasswordIs(rider, QStringLiteral("first''pw1")));

    // No read gives it: the procedure's column 14 and the dialog's field are empty.
    EXPECT_EQ(AppScalar(QStringLiteral("SELECT password FROM ca_RiderInfoTruck(%1)").arg(rider)), QString());
    const auto row = CRiderService(App()).RiderTruck(rider);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->strPassword.isEmpty());

    // Saved again with the field left empty: the stored hash stays.
    auto again = Open(rider);
    EXPECT_TRUE(again->Edit(D::IDC_PASSWORD)->text().isEmpty());
    // Changes another field, so that this save has something to write while the password field
    // stays empty.
    again->Edit(D::IDC_CAR_NO)->setText(QStringLiteral("경기1가1111"));
    again->OnSave();
    ASSERT_EQ(again->result(), QDialog::Accepted);
    // Equality shows that nothing was hashed again: a new random salt would give a different hash
    // even for the same password.
    EXPECT_EQ(Hash(rider), hash);

    // A new one replaces it.
    auto third = Open(rider);
    third->Edit(D::IDC_PASSWORD)->setText(QStringLiteral("second2"));
    third->OnSave();
    ASSERT_EQ(third->result(), QDialog::Accepted);
    EXPECT_NE(Hash(rider), hash);
    EXPECT_TRUE(PasswordIs(rider, QStringLiteral("second2")));
    EXPECT_FALSE(PasswordIs(rider, QStringLiteral("first''pw1")));
    const QString log = Scalar(QStringLiteral("SELECT string_agg(content, '|' ORDER BY history_id) FROM rider_history"
                                              " WHERE rider_id = %1").arg(rider));
    // The leading bar is the separator from string_agg, so the last entry must be exactly this
    // text and not merely end with it. It records that the password changed, without its value.
    EXPECT_TRUE(log.endsWith(QStringLiteral("|PWD 변경"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("second2")));
    EXPECT_FALSE(log.contains(hash));
}

// The operator belongs to 700 and the driver to 701, so a save that filled in the operator's
// company would move him. His leaving time is shown in a disabled control and must still come back
// unchanged.
TEST_F(RiderTruckDb, ADriverOfTheBranchKeepsHisCompanyAndLeavingTime)
{
    RecordingMessageSink sink;
    auto dlg = Open(7001);
    D& d = *dlg;
    EXPECT_EQ(d.Edit(D::IDC_COMPANY)->text(), QStringLiteral("칠백지사"));
    EXPECT_TRUE(d.Edit(D::IDC_COMPANY)->isReadOnly());
    EXPECT_EQ(d.Edit(D::IDC_RIDER_NO)->text(), QStringLiteral("12"));
    EXPECT_FALSE(d.Date(D::IDC_LEAVE)->isEnabled());
    EXPECT_EQ(d.Date(D::IDC_LEAVE)->dateTime(), At(2024, 3, 5, 14, 37));
    EXPECT_TRUE(d.Check(D::IDC_RETIRED)->isChecked());
    d.Edit(D::IDC_CAR_NAME)->setText(QStringLiteral("마이티"));
    d.OnSave();
    ASSERT_EQ(d.result(), QDialog::Accepted) << sink.texts().join('\n').toStdString();
    // A single string covers four columns that the edit did not touch. PostgreSQL writes the
    // boolean as t and the timestamp with seconds, hence 14:37:00.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws('|', company_id, leave_date, retired, name) FROM riders"
                                    " WHERE rider_id = 7001")),
              QStringLiteral("701|2024-03-05 14:37:00|t|박화물"));
    // The seed puts no row in rider_truck_details for 7001, so the save also has to work for a
    // driver who has none yet.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT vehicle_name FROM rider_truck_details WHERE rider_id = 7001")),
              QStringLiteral("마이티"));
}

TEST_F(RiderTruckDb, AFailedSaveKeepsTheDialogOpenWithAMessage)
{
    struct Case {
        const char* name;
        int rider;
        int memoLength;
        const char* message;
    };
    // The first case is a new driver whose memo of 2048 characters is refused; the second has a
    // short memo but a key that no rider holds. Each failure thus has one cause and its own
    // message.
    const Case cases[] = {
        {"memo too long", 0, 2048, "저장할 수 없는 값이 있습니다. 입력한 내용을 확인하세요."},
        {"unknown driver", 99999, 10, "기사 정보를 찾을 수 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageSink sink;
        const int before = Int(QStringLiteral("SELECT count(*) FROM riders"));
        auto dlg = Open(c.rider); // an unknown key loads nothing
        D& d = *dlg;
        EXPECT_TRUE(d.Edit(D::IDC_NAME)->text().isEmpty());
        d.Edit(D::IDC_NAME)->setText(QStringLiteral("실패"));
        d.Text(D::IDC_MEMO)->setPlainText(QString(c.memoLength, QLatin1Char('m')));
        d.OnSave();
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The key is as it was before the attempt: 0 still stands for a new driver, so a failed
        // insert leaves no made-up key behind.
        EXPECT_EQ(d.m_nRiderID, c.rider);
        // The sink was there before Open, so a single box also means that opening with the unknown
        // key said nothing.
        ASSERT_EQ(sink.boxes.size(), 1) << sink.texts().join('\n').toStdString();
        EXPECT_EQ(sink.boxes[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(d.Edit(D::IDC_NAME)->text(), QStringLiteral("실패"));
        EXPECT_EQ(Int(QStringLiteral("SELECT count(*) FROM riders")), before);
    }
}

// A record that could not be read is never saved over: the empty form
// would blank the driver and move him to the logged-in company.
TEST_F(RiderTruckDb, ARecordThatCouldNotBeReadIsNotSavedOver)
{
    const int rider = 7001; // of the branch
    const QString before = Scalar(QStringLiteral("SELECT name || '/' || company_id FROM riders WHERE rider_id = %1").arg(rider));
    // With the function renamed, the read in Open fails although the driver exists.
    Sql(QStringLiteral("ALTER FUNCTION ca_RiderInfoTruck(integer) RENAME TO ca_RiderInfoTruck_away"));
    RecordingMessageSink sink;
    auto dlg = Open(rider);
    // The name is restored before the save, so the refusal below comes from the failed read and
    // not from a function that is still away. No ASSERT stands between the two renames, as its
    // early return would leave the function renamed.
    Sql(QStringLiteral("ALTER FUNCTION ca_RiderInfoTruck_away(integer) RENAME TO ca_RiderInfoTruck"));
    D& d = *dlg;
    EXPECT_TRUE(d.Edit(D::IDC_NAME)->text().isEmpty());
    // Drops whatever the failed read reported, leaving only the save's own message to count.
    sink.boxes.clear();
    d.Edit(D::IDC_NAME)->setText(QStringLiteral("덮어쓰기"));
    d.OnSave();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(sink.boxes.size(), 1);
    EXPECT_EQ(sink.boxes[0].text, QStringLiteral("기사 정보를 읽지 못해 저장할 수 없습니다. 창을 닫고 다시 여세요."));
    // Name and company are compared together, as in 박화물/701, because both would change if the
    // nearly empty form were written.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name || '/' || company_id FROM riders WHERE rider_id = %1").arg(rider)), before);
}

TEST_F(RiderTruckDb, ADriverOfAnotherOfficeIsNeitherShownNorSaved)
{
    RecordingMessageSink sink;
    auto dlg = Open(7003);
    EXPECT_TRUE(dlg->Edit(D::IDC_NAME)->text().isEmpty());
    EXPECT_FALSE(sink.boxes.isEmpty()); // the refused call's boxes
    // Filled inside a lambda so that the record can be const. It names the driver's real company,
    // 990, and gives all eight dates a value, so neither a wrong company nor a missing date
    // explains the refusal.
    const CRiderService::tagRiderTruck t = [] {
        CRiderService::tagRiderTruck v;
        v.nRiderID = 7003;
        v.nCompanyID = 990;
        v.strName = QStringLiteral("탈취");
        v.dtJoin = v.dtLeave = v.dtLicense = v.dtQualification = v.dtModelYear = v.dtRegistration = v.dtTraining =
            v.dtPermit = At(2022, 1, 1);
        return v;
    }();
    // Goes past the dialog straight to the service, so the refusal does not depend on what the
    // form lets through.
    EXPECT_FALSE(CRiderService(App()).SaveRiderTruck(t));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT name FROM riders WHERE rider_id = 7003")), QStringLiteral("남의기사"));
}

TEST_F(RiderTruckDb, EnterKeepsTheDialogOpen)
{
    auto dlg = Open(0);
    D& d = *dlg;
    d.show();
    // The key events below need a window that is really on screen, so the case stops if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.Edit(D::IDC_NAME)->setText(QStringLiteral("입력중"));
    // The int casts give the list one element type. Besides a text field, the keys go to the save
    // and close buttons, where Enter could otherwise act as a click.
    for (int id : {int(D::IDC_NAME), int(D::IDC_SAVE), int(D::IDC_CLOSE)}) {
        // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them
        // separately.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(d.Control(id), key);
            EXPECT_TRUE(d.isVisible()) << id;
            EXPECT_NE(d.result(), QDialog::Accepted);
        }
    }
    EXPECT_EQ(d.Edit(D::IDC_NAME)->text(), QStringLiteral("입력중"));
    // Counting by the typed name shows that no key press saved the driver behind the open dialog.
    EXPECT_EQ(Int(QStringLiteral("SELECT count(*) FROM riders WHERE name = '입력중'")), 0);
    d.reject();
}

TEST_F(RiderTruckDb, AColumnHeadSetsItsSixMonthsOnly)
{
    struct Case {
        int head;
        int firstEdit; // the column's January or July edit
    };
    // Each check box has the id of its edit plus 24. The first charge column starts at edit 2256,
    // so its boxes are 2280 to 2285; the last column starts at 2274 and ends at box 2303.
    const Case cases[] = {{D::IDC_HEAD_CHARGE_FIRST, 2256}, {D::IDC_HEAD_PAY_FIRST, 2268},
                          {D::IDC_HEAD_CHARGE_SECOND, 2262}, {D::IDC_HEAD_PAY_SECOND, 2274}};
    auto dlg = Open(0);
    D& d = *dlg;
    // Walks all 24 month boxes in ascending order, so the result compares directly with an
    // ascending list and also catches a box ticked in another column.
    auto checked = [&d] {
        QList<int> on;
        for (int id = 2280; id <= 2303; ++id)
            if (d.Check(id)->isChecked())
                on << id;
        return on;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        QList<int> six;
        for (int i = 0; i < 6; ++i)
            six << c.firstEdit + i + 24;
        // click() sends the signal that a user's click sends, whereas setting the state would not
        // emit clicked. The second click has to clear the same six boxes.
        d.Check(c.head)->click();
        EXPECT_EQ(checked(), six);
        d.Check(c.head)->click();
        EXPECT_TRUE(checked().isEmpty());
    }
    // 2320 ticks July to December.
    EXPECT_EQ(D::ColumnChecks(D::IDC_HEAD_CHARGE_SECOND), (QList<int>{2286, 2287, 2288, 2289, 2290, 2291}));
    // The fee form and the tabs hold nothing.
    EXPECT_EQ(d.Tabs()->count(), 5);
    EXPECT_EQ(d.Tabs()->tabText(3), QStringLiteral("회비입출금내역"));
    for (int id : {int(D::IDC_PRINT), int(D::IDC_PHOTO), int(D::IDC_EMPLOYMENT), int(D::IDC_CAR_REPORT)})
        EXPECT_FALSE(d.Control(id)->isEnabled()) << id;
}

} // namespace

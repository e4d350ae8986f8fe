// The fare table editor and the fare entry editor, offscreen, on the fare
// fixture's database: the enabled and visible controls per scheme, the save
// checks in order, the district popup, and search, save, edit and delete
// through the windows.
#include "orders_entry/FareFixture.h"

#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindWord.h"
#include "controls/CRecordCostTable.h"
#include "core/CObjCompany.h"
#include "core/CObjUserData.h"
#include "fares/CDlgCostAdd.h"
#include "fares/CDlgCostTable.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

using namespace fare;

namespace {

// User id of the operator SetUp adds to kTypeBranch with the fare table right.
constexpr int kBranchEditor = 910003;

// The fixture drives the editor through its controls and handlers. The modal windows it would open
// are replaced by functions, so no test waits for a user, and messages are read from the sink.
// Tests compare the grid through Rows() and Cells() with the database, because the grid shows
// rounded fares and the database holds exact ones.
class CostTableWindow : public FareTest {
protected:
    void SetUp() override
    {
        FareTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every test runs this, so each insert has to tolerate rows that are already there: two
        // use ON CONFLICT, and the cost items are added only while the company has none.
        Sql(QStringLiteral(
                "INSERT INTO biz_clients (biz_id, company_id, name, tel) VALUES (%1, %2, '미래상사', '0212345678') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO operators (user_id, company_id, login_id, name, right_fare_table) VALUES "
                "(%3, %4, 'fare_branch', '지사요금', true) ON CONFLICT DO NOTHING;"
                "INSERT INTO cost_items (company_id, name, sort_order) SELECT %4, n, o FROM (VALUES ('일반', 1), "
                "('급송', 2)) v (n, o) WHERE NOT EXISTS (SELECT 1 FROM cost_items WHERE company_id = %4)")
                .arg(kBiz).arg(kHead).arg(kBranchEditor).arg(kTypeBranch));
        for (const auto& [id, name] : {std::pair{kHead, "요금본사"}, std::pair{kNewBranch, "새요금지사"},
                                       std::pair{kTypeBranch, "요금지사"}}) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = id;
            c->m_strName = QString::fromUtf8(name);
            // The array holds plain pointers and the map owns the objects, so the pointer is taken
            // before the unique_ptr is moved away. The array order matters too: the first company
            // is the one the editor opens with.
            doc->m_arrOurCompany.push_back(c.get());
            doc->m_mapOurCompany[id] = std::move(c);
        }
        // Two places have the same names and differ only in their code, 5101 and 5103. A test that
        // picks one of them can therefore tell by the code which was taken.
        struct Place { const char *sido, *gugun, *dong; int code; };
        for (const Place& p : {Place{"서울", "종로구", "가회동", 5101}, Place{"서울", "종로구", "계동", 5102},
                               Place{"서울", "종로구", "가회동", 5103}}) {
            auto u = std::make_unique<CObjUserData>();
            u->m_strSido = QString::fromUtf8(p.sido);
            u->m_strSigungu = QString::fromUtf8(p.gugun);
            u->m_strDong = QString::fromUtf8(p.dong);
            u->m_strPlaceName = QString::fromUtf8(p.dong);
            u->m_nValue2 = p.code;
            doc->m_arrUserData.push_back(std::move(u));
        }
        App().m_arrCostItems = {{1, QStringLiteral("일반")}, {2, QStringLiteral("급송")}};
    }
    void TearDown() override
    {
        // The editor uses App(), so it is destroyed before the base takes the fixture down.
        dlg.reset();
        FareTest::TearDown();
    }
    // The editor for a login, with the chosen company in list 615.
    void Open(int login, int chosen)
    {
        // The login company comes first because the editor's scheme depends on it as well as on
        // the chosen company. The functions for the modal windows must be in place before the
        // window is used.
        App().m_nCompanyCode = login;
        dlg = std::make_unique<CDlgCostTable>(App());
        // costAdd is looked up when the entry editor is run, not here, so a test may set or change
        // it after Open(). Without one the entry editor counts as cancelled.
        dlg->m_fnRunCostAdd = [this](CDlgCostAdd& add) { return costAdd ? costAdd(add) : int(QDialog::Rejected); };
        dlg->m_fnRunFindBiz = [](CDlgFindBiz&) { return int(QDialog::Rejected); };
        dlg->OnInitDialog();
        Choose(chosen);
    }
    void Choose(int company)
    {
        QComboBox* list = dlg->CompanyList();
        const int index = list->findData(company);
        // A failed ASSERT leaves only this helper; the calling test goes on. Tests that want the
        // change of company handled call OnCompanyChanged() after it.
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
    }
    // Fares not given are blanked, so nothing stays from an earlier call: {"9000"} fills the first
    // field and empties the rest. Emptying a district edit drops its code, so tests set codes
    // after this call.
    void Form(const QString& start, const QString& dest, const QStringList& fares = {})
    {
        dlg->StartEdit()->setText(start);
        dlg->DestEdit()->setText(dest);
        for (int i = 0; i < CDlgCostTable::kFareCount; ++i)
            dlg->FareEdit(i)->setText(i < fares.size() ? fares[i] : QString());
    }
    // Deleted rows are hidden and stay in the model, so only visible records count. The cast
    // relies on the grid holding nothing but CRecordCostTable records. The pointers are not owned
    // here, so tests fetch them again after a search or save.
    std::vector<CRecordCostTable*> Rows() const
    {
        std::vector<CRecordCostTable*> rows;
        CReportModel* m = dlg->Grid()->GetModel();
        for (int i = 0; i < m->GetRecordCount(); ++i)
            if (m->GetRecord(i)->IsVisible())
                rows.push_back(static_cast<CRecordCostTable*>(m->GetRecord(i)));
        return rows;
    }
    // The captions as displayed: kind, client, phone, start, destination, then six fares in
    // thousands with one decimal. 12550 reads "12.6"; the exact amount is in m_anFare.
    static QStringList Cells(const CRecordCostTable* row)
    {
        QStringList out;
        for (int i = 0; i < row->GetItemCount(); ++i)
            out << row->GetItem(i)->GetCaption(nullptr);
        return out;
    }
    // Counts the sections of all companies, so a save that lands under the wrong company is
    // noticed as well.
    static int Sections() { return Scalar(QStringLiteral("SELECT count(*) FROM fare_sections")).toInt(); }

    std::unique_ptr<CDlgCostTable> dlg;
    std::function<int(CDlgCostAdd&)> costAdd;
};

// enabled 916, enabled 484, enabled 616, shown 616, shown 423, shown radios
struct State {
    bool client, find, types, typesShown, del, radios;
    // EXPECT_EQ needs this comparison, and the operator below prints a mismatch as six digits:
    // client and find off, radios off and the rest on reads 001110.
    bool operator==(const State&) const = default;
};
std::ostream& operator<<(std::ostream& os, const State& s)
{
    return os << s.client << s.find << s.types << s.typesShown << s.del << s.radios;
}

// isHidden() asks for the control's own setting. isVisible() would be false for every control
// here, because the window itself is not shown in this test. One radio button answers for the
// group.
State StateOf(const CDlgCostTable& d)
{
    return {d.ClientEdit()->isEnabled(), d.FindClientButton()->isEnabled(), d.FareTypeList()->isEnabled(),
            !d.FareTypeList()->isHidden(), !d.DeleteButton()->isHidden(), !d.BasicRadio()->isHidden()};
}

TEST_F(CostTableWindow, EnabledAndVisibleControlsFollowTheSchemeTable)
{
    struct Case {
        const char* name;
        int login, chosen;
        std::function<void(CDlgCostTable&)> act;
        State expected;
    };
    const auto basic = [](CDlgCostTable& d) { d.OnBasicMode(); };
    const auto client = [](CDlgCostTable& d) { d.ClientRadio()->setChecked(true); d.OnClientMode(); };
    // Builds the action for a company change made while a given mode is set: first the radio
    // button, then the new company, then the handler, which finds both in place.
    const auto changeIn = [](int mode, int to) {
        return [mode, to](CDlgCostTable& d) {
            (mode == 1 ? d.ClientRadio() : d.BasicRadio())->setChecked(true);
            d.CompanyList()->setCurrentIndex(d.CompanyList()->findData(to));
            d.OnCompanyChanged();
        };
    };
    // A change of company does not give the same state as pressing the radio button. Pressing
    // client mode in the new scheme enables the client search button, while changing to that
    // scheme in mode 1 leaves it disabled. In mode 1 a change to names disables the client edit
    // and enables the types, the reverse of pressing the button.
    const Case cases[] = {
        {"open, cost items", kTypeBranch, kTypeBranch, nullptr, {false, false, true, true, true, false}},
        {"open, new scheme", kNewBranch, kNewBranch, nullptr, {false, false, true, true, false, true}},
        {"open, names", kHead, kHead, nullptr, {false, false, false, true, true, true}},
        {"basic radio, new scheme", kNewBranch, kNewBranch, basic, {false, false, true, true, false, true}},
        {"client radio, new scheme", kNewBranch, kNewBranch, client, {true, true, false, true, false, true}},
        {"client radio, names", kHead, kHead, client, {true, true, false, true, true, true}},
        {"change in mode 1 to the new scheme", kHead, kHead, changeIn(1, kNewBranch),
         {true, false, false, true, false, true}},
        {"change in mode 1 to names", kNewBranch, kNewBranch, changeIn(1, kHead), {false, false, true, true, true, true}},
        {"change in mode 0 to the new scheme", kHead, kHead, changeIn(0, kNewBranch),
         {false, false, true, true, false, true}},
        {"change in mode 0 to names", kNewBranch, kNewBranch, changeIn(0, kHead),
         {false, false, false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the opening's company is the first of the list: put the wanted one first
        auto& arr = doc->m_arrOurCompany;
        // Has to happen before Open(), which fills the list from this array. The stable form keeps
        // the other companies in their order.
        std::stable_partition(arr.begin(), arr.end(), [&](CObjCompany* co) { return co->m_nCompanyID == c.chosen; });
        Open(c.login, c.chosen);
        // The opening cases have no action; an empty std::function tests as false.
        if (c.act)
            c.act(*dlg);
        EXPECT_EQ(StateOf(*dlg), c.expected);
    }
    // the new scheme's list holds the company's fare types, the cost-item login's its items
    std::stable_partition(doc->m_arrOurCompany.begin(), doc->m_arrOurCompany.end(),
                          [](CObjCompany* co) { return co->m_nCompanyID == kNewBranch; });
    // Here the login decides: a new scheme company is chosen, yet the list holds the two cost
    // items. The first has id 1 and ChosenFareType() still gives 0.
    Open(kTypeBranch, kNewBranch);
    ASSERT_EQ(dlg->FareTypeList()->count(), 2);
    EXPECT_EQ(dlg->FareTypeList()->itemText(1), QStringLiteral("급송"));
    EXPECT_EQ(dlg->ChosenFareType(), 0); // the position, not the id
}

TEST_F(CostTableWindow, SaveChecksComeInOrderAndStopTheSave)
{
    struct Case {
        const char* name;
        int login, chosen, mode, client;
        const char *start, *dest;
        int startCode, destCode;
        const char* message;
    };
    // Each case passes the checks before the one it names. The first leaves both districts empty
    // too and still gets only the group message, which shows that the client is checked first. In
    // the last four both texts are filled and one code is 0, so the text alone is not enough
    // there.
    const Case cases[] = {
        {"client mode without a client", kHead, kHead, 1, 0, "", "", 0, 0, "그룹을 선택해 주세요"},
        {"no start", kHead, kHead, 0, 0, "", "계동", 0, 0, "출발지를 선택해 주세요"},
        {"no destination", kHead, kHead, 1, kBiz, "가회동", "", 0, 0, "도착지를 선택해 주세요"},
        // the new scheme keys fares by the picked codes
        {"new scheme, start typed only", kHead, kNewBranch, 0, 0, "가회동", "계동", 0, 5102, "출발지를 선택해 주세요"},
        {"new scheme, destination typed only", kHead, kNewBranch, 0, 0, "가회동", "계동", 5101, 0,
         "도착지를 선택해 주세요"},
        {"cost items, no start code", kTypeBranch, kTypeBranch, 0, 0, "가회동", "계동", 0, 5102,
         "출발지를 선택해 주세요"},
        {"cost items, no destination code", kTypeBranch, kNewBranch, 0, 0, "가회동", "계동", 5101, 0,
         "도착지를 선택해 주세요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case starts with an empty grid, which the last check of the loop
        // relies on.
        Open(c.login, c.chosen);
        dlg->ClientRadio()->setChecked(c.mode == 1);
        dlg->BasicRadio()->setChecked(c.mode == 0);
        dlg->m_nClientID = c.client;
        Form(QString::fromUtf8(c.start), QString::fromUtf8(c.dest), {QStringLiteral("9000")});
        // The codes are set by hand in place of a pick from the popup, and after the texts, since
        // emptying an edit drops its code.
        dlg->m_nStartCode = c.startCode;
        dlg->m_nDestCode = c.destCode;
        sink.clear();
        const int before = Sections();
        dlg->SaveSectionFare();
        // Comparing the whole list proves that the first failing check ended the save: a second
        // message would fail it. As an ASSERT it also guards the access to boxes[0].
        ASSERT_EQ(sink.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(sink.boxes[0].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
        EXPECT_EQ(Sections(), before);
        EXPECT_TRUE(Rows().empty());
    }
}

TEST_F(CostTableWindow, EnterInADistrictEditOpensThePopupUnderItAndAPickFillsLabelAndCode)
{
    Open(kHead, kNewBranch);
    // The window is really shown because the test asks for the popup's visibility and its place on
    // the screen.
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->StartEdit()->setText(QStringLiteral("가회"));
    QTest::keyClick(dlg->StartEdit(), Qt::Key_Return);
    CDlgFindWord* popup = dlg->FindWord();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // "가회" matches the two places named 가회동 and not 계동.
    EXPECT_EQ(popup->GetItemCount(), 2);
    EXPECT_EQ(popup->m_strKind, QStringLiteral("출발지"));
    // The popup works for the login company, kHead, although kNewBranch is the one chosen in the
    // list.
    EXPECT_EQ(popup->Company(), kHead);
    // The popup's corner belongs at the lower left corner of the edit, converted to screen
    // coordinates.
    const QPoint under = dlg->StartEdit()->mapToGlobal(QPoint(0, dlg->StartEdit()->height()));
    EXPECT_EQ(popup->pos(), under);

    // Index 1 is the second 가회동. Its label is the same as the first one's, so only the code 5103
    // proves that the selection was used.
    popup->m_nSelected = 1;
    popup->OnOK();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(dlg->StartEdit()->text(), QStringLiteral("가회동"));
    EXPECT_EQ(dlg->StartLabel()->text(), QStringLiteral("서울 종로구 가회동"));
    EXPECT_EQ(dlg->m_nStartCode, 5103);
    EXPECT_EQ(dlg->m_nDestCode, 0);

    // the destination: the same popup, emptied and searched again
    dlg->DestEdit()->setText(QStringLiteral("계"));
    QTest::keyClick(dlg->DestEdit(), Qt::Key_Return);
    // The same pointer shows that the popup is reused, so its item count must be that of the new
    // search and not add to the earlier two.
    EXPECT_EQ(dlg->FindWord(), popup);
    ASSERT_EQ(popup->GetItemCount(), 1);
    EXPECT_TRUE(popup->isVisible());
    popup->m_nSelected = 0;
    popup->OnOK();
    EXPECT_EQ(dlg->DestLabel()->text(), QStringLiteral("서울 종로구 계동"));
    EXPECT_EQ(dlg->m_nDestCode, 5102);
    // A pick for the destination must not touch the start code.
    EXPECT_EQ(dlg->m_nStartCode, 5103);

    // nothing found: nothing shown
    dlg->DestEdit()->setText(QStringLiteral("없는동"));
    QTest::keyClick(dlg->DestEdit(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());

    // emptying an edit drops its code and label
    dlg->StartEdit()->clear();
    // Clearing the start drops what belongs to the start alone; the destination keeps its code.
    // Otherwise a code could stay behind for a text that is gone.
    EXPECT_EQ(dlg->m_nStartCode, 0);
    EXPECT_TRUE(dlg->StartLabel()->text().isEmpty());
    EXPECT_EQ(dlg->m_nDestCode, 5102);
}

TEST_F(CostTableWindow, EnterInTheNameSchemeSearchesAndMovesOn)
{
    Open(kHead, kHead);
    dlg->show();
    // A widget has the keyboard focus only in the active window, so the focus checks below need
    // the window activated and waited for.
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->StartEdit()->setFocus();
    dlg->StartEdit()->setText(QStringLiteral("역삼동"));
    QTest::keyClick(dlg->StartEdit(), Qt::Key_Return);
    // Names are searched as typed in this scheme, so Enter makes no popup at all.
    EXPECT_EQ(dlg->FindWord(), nullptr);
    ASSERT_EQ(Rows().size(), 1u); // the basic fare 역삼동 -> 서교동
    EXPECT_EQ(Cells(Rows()[0]).mid(0, 5),
              (QStringList{"기본", "", "역삼동", "서교동", "9.0"}));
    // Enter moves from start to destination and from there to the grid, so the operator can go
    // through the search without the mouse.
    EXPECT_TRUE(dlg->DestEdit()->hasFocus());
    dlg->DestEdit()->setText(QStringLiteral("서교동"));
    QTest::keyClick(dlg->DestEdit(), Qt::Key_Return);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(dlg->Grid()->GetView()->hasFocus());
}

TEST_F(CostTableWindow, SearchNeedsADistrictAndInClientModeAClient)
{
    Open(kHead, kHead);
    Form(QStringLiteral("역삼동"), QString());
    // Form() only fills the controls. ReadControls() takes them over before a search is called
    // directly, so it is repeated after each change.
    dlg->ReadControls();
    EXPECT_EQ(dlg->LoadSectionFares(), 1);
    Form(QString(), QString());
    dlg->ReadControls();
    EXPECT_EQ(dlg->LoadSectionFares(), 0);
    EXPECT_EQ(Rows().size(), 1u); // the grid keeps its rows
    Form(QStringLiteral("역삼동"), QString());
    dlg->ClientRadio()->setChecked(true);
    dlg->ReadControls();
    EXPECT_EQ(dlg->LoadSectionFares(), 0);
    // The sink was not cleared since the opening, so this also shows that the search without a
    // district was refused silently.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("거래처를 선택하세요")});
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(CostTableWindow, NameSchemeSaveAddsTheRowUnderTheChosenCompanyWithoutLeftoverTexts)
{
    Open(kHead, kHead);
    // a client search leaves the client's name and phone in its rows
    dlg->ClientRadio()->setChecked(true);
    dlg->OnClientMode();
    // Calls the handler of a pick directly, with no search window involved.
    dlg->OnBizPicked(kBiz, QStringLiteral("미래상사"));
    Form(QStringLiteral("역삼동"), QStringLiteral("서교동"));
    dlg->ReadControls();
    ASSERT_EQ(dlg->LoadSectionFares(), 1);
    EXPECT_EQ(Cells(Rows()[0]).mid(0, 2), (QStringList{"미래상사", "0212345678"}));

    dlg->BasicRadio()->setChecked(true);
    dlg->OnBasicMode();
    Form(QStringLiteral("관철동"), QStringLiteral("관수동"), {QStringLiteral("12550"), QStringLiteral("20000")});
    dlg->SaveSectionFare();
    EXPECT_TRUE(sink.texts().isEmpty()) << qPrintable(sink.texts().join('|'));
    // The save adds its row behind the one from the client search instead of searching again, so
    // the new row is at index 1.
    ASSERT_EQ(Rows().size(), 2u);
    const CRecordCostTable* added = Rows()[1];
    // The second cell is the point of this test: it must be empty, not the phone number of the
    // client row before it. 12550 shows as 12.6, and fares left blank show as 0.0.
    EXPECT_EQ(Cells(added), (QStringList{"기본", "", "관철동", "관수동", "12.6", "20.0", "0.0", "0.0", "0.0", "0.0"}));
    // The stored amount is the exact 12550, not the rounded one from the grid.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || ':' || fare_auto FROM fare_sections WHERE fare_id = %1")
                         .arg(added->m_nID)),
              QStringLiteral("%1:12550").arg(kHead));

    // the same section again: refused, no row
    dlg->SaveSectionFare();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다.")});
    EXPECT_EQ(Rows().size(), 2u);

    // another company of the group chosen: the fare is that company's, as its search shows
    sink.clear();
    Sql(QStringLiteral("INSERT INTO companies (company_id, parent_code, name) VALUES (5104, %1, '이름지사') "
                       "ON CONFLICT DO NOTHING").arg(kHead));
    // The company list was filled when the window opened, so the branch added to the database
    // since then has to be put in by hand.
    dlg->CompanyList()->addItem(QStringLiteral("이름지사"), 5104);
    Choose(5104);
    dlg->OnCompanyChanged();
    Form(QStringLiteral("관철동"), QStringLiteral("관수동"), {QStringLiteral("13000")});
    // The section just refused as a duplicate is accepted for this branch: it may exist once per
    // company. One row afterwards also shows that the change of company emptied the grid.
    dlg->SaveSectionFare();
    EXPECT_TRUE(sink.texts().isEmpty()) << qPrintable(sink.texts().join('|'));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || ':' || fare_auto FROM fare_sections WHERE fare_id = %1")
                         .arg(Rows()[0]->m_nID)),
              QStringLiteral("5104:13000"));
    dlg->ReadControls();
    ASSERT_EQ(dlg->LoadSectionFares(), 1);
    EXPECT_EQ(Rows()[0]->m_anFare[0], 13000);
}

TEST_F(CostTableWindow, ClientSearchIsPresetAndAChangedNameDropsTheClient)
{
    Open(kHead, kHead);
    dlg->ClientRadio()->setChecked(true);
    dlg->OnClientMode();
    dlg->ClientEdit()->setText(QStringLiteral("미래"));
    QString search;
    int company = 0;
    // Takes the place of the search window: it notes what the window was preset with and delivers
    // the pick while the search still runs. It is set after Open(), which installs one that
    // cancels.
    dlg->m_fnRunFindBiz = [&](CDlgFindBiz& find) {
        search = find.m_strSearch;
        company = find.m_nCompanyID;
        dlg->OnBizPicked(kBiz, QStringLiteral("미래상사"));
        return int(QDialog::Accepted);
    };
    QTest::keyClick(dlg->ClientEdit(), Qt::Key_Return);
    EXPECT_EQ(search, QStringLiteral("미래"));
    EXPECT_EQ(company, kHead);
    EXPECT_EQ(dlg->m_nClientID, kBiz);
    EXPECT_EQ(dlg->ClientEdit()->text(), QStringLiteral("미래상사"));

    // leaving the edit with its name unchanged keeps the client; with another name drops it
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    // The focus events are sent straight to the edit, so the window need not be shown or active.
    // Each leaving has its own entering before it, because the name on leaving is compared with
    // the one on entering.
    QCoreApplication::sendEvent(dlg->ClientEdit(), &in);
    QCoreApplication::sendEvent(dlg->ClientEdit(), &out);
    EXPECT_EQ(dlg->m_nClientID, kBiz);
    QCoreApplication::sendEvent(dlg->ClientEdit(), &in);
    dlg->ClientEdit()->setText(QStringLiteral("다른상사"));
    QCoreApplication::sendEvent(dlg->ClientEdit(), &out);
    // Otherwise a save would go to the earlier client under the name of another.
    EXPECT_EQ(dlg->m_nClientID, 0);
}

TEST_F(CostTableWindow, FailedSaveIsReportedAsAFailureNotAsAnUnknownFareType)
{
    Open(kHead, kHead);
    // a company of another head office in the list: the server refuses the call
    dlg->CompanyList()->addItem(QStringLiteral("다른본사"), kOtherHead);
    // The entry just added is the last one. OnCompanyChanged() is not called, as only the save is
    // of interest.
    dlg->CompanyList()->setCurrentIndex(dlg->CompanyList()->count() - 1);
    Form(QStringLiteral("관철동"), QStringLiteral("관수동"), {QStringLiteral("5000")});
    const int before = Sections();
    dlg->SaveSectionFare();
    // The wording of the refusal is left open; the test only insists that there is a message and
    // that it is not the one about the fare type.
    EXPECT_FALSE(sink.texts().isEmpty());
    EXPECT_FALSE(sink.texts().contains(QStringLiteral("아직 등록되지 않은 요금 타입입니다. 프로그램사에 문의 하세요.")));
    EXPECT_EQ(Sections(), before);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(CostTableWindow, NewSchemeSaveShowsTheMessageClearsTheDestinationAndSearchesAgain)
{
    Open(kHead, kNewBranch);
    // Checked first because the expectations below hold for the new scheme only.
    ASSERT_TRUE(App().m_pDoc->IsNewPriceCompany(kNewBranch));
    Sql(QStringLiteral("INSERT INTO new_cost_types (type_id, company_id, name, sort_order) VALUES (80003, %1, "
                       "'지사요금', 1) ON CONFLICT DO NOTHING").arg(kNewBranch));
    // The fare type was added after the window opened, so the list must be loaded again. In this
    // scheme the chosen type is its id, 80003, and not its position as with cost items.
    dlg->LoadFareTypes();
    ASSERT_EQ(dlg->ChosenFareType(), 80003);
    Form(QStringLiteral("가회동"), QStringLiteral("계동"), {QStringLiteral("12550")});
    dlg->m_nStartCode = 5101;
    dlg->m_nDestCode = 5102;
    dlg->SaveSectionFare();
    // A successful save gives a message here, while the name scheme saves silently.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금이 저장되었습니다.")});
    EXPECT_TRUE(dlg->DestEdit()->text().isEmpty());
    EXPECT_EQ(dlg->m_nDestCode, 0);
    EXPECT_TRUE(dlg->FareEdit(0)->text().isEmpty());
    EXPECT_EQ(dlg->StartEdit()->text(), QStringLiteral("가회동"));
    // Start and its code are kept, so the search finds the section just saved and the next
    // destination can be entered for the same start.
    ASSERT_EQ(Rows().size(), 1u); // searched again from the kept start
    EXPECT_EQ(Rows()[0]->m_anFare[0], 12550);
    // The row's keys carry the company and the two codes, which the entry editor below needs to
    // find the section again.
    EXPECT_EQ(Rows()[0]->m_nKey2, kNewBranch);
    EXPECT_EQ(Rows()[0]->m_nKey3, 5101);
    EXPECT_EQ(Rows()[0]->m_nKey4, 5102);

    // a refusal keeps the form for a correction
    sink.clear();
    Form(QStringLiteral("가회동"), QStringLiteral("계동"), {QStringLiteral("9000")});
    // Only the destination code is set again, because the successful save dropped that one and
    // kept the start code.
    dlg->m_nDestCode = 5102;
    dlg->SaveSectionFare();
    // The fare differs, 9000 against 12550, and the save is still refused: company, type and
    // districts make the duplicate, not the amount.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 등록된 요금입니다. \n해당구간 요금에 실패하였습니다.")});
    EXPECT_EQ(dlg->DestEdit()->text(), QStringLiteral("계동"));
    EXPECT_EQ(dlg->FareEdit(0)->text(), QStringLiteral("9000"));

    // the fare entry editor of such a row sends the codes, not the texts
    const QString stored = QStringLiteral(
        "SELECT concat_ws(',', fare_auto, fare_damas) FROM fare_sections WHERE company_id = %1 AND fare_type = 80003")
                               .arg(kNewBranch);
    // Runs in place of the modal entry editor: it checks what the window handed over, changes the
    // second fare and saves. The first must still be 12550 afterwards.
    costAdd = [](CDlgCostAdd& add) {
        EXPECT_EQ(add.m_nStartCode, 5101);
        EXPECT_EQ(add.m_nCompanyID, kNewBranch);
        EXPECT_EQ(add.m_nFareType, 80003);
        add.FareEdit(1)->setText(QStringLiteral("31000"));
        add.OnSave();
        return add.result();
    };
    dlg->EditSectionFare(Rows()[0]);
    EXPECT_EQ(Scalar(stored), QStringLiteral("12550,31000"));
}

TEST_F(CostTableWindow, EditingOneVehicleKeepsTheOthersExactAmounts)
{
    // 12550 and 9960 are chosen because the grid rounds them, to 12.6 and 10.0. An editor preset
    // from the grid texts would write back 12600 and 10000.
    Sql(QStringLiteral("INSERT INTO fare_sections (company_id, by_id, start_dong, dest_dong, fare_auto, fare_damas, "
                       "fare_subway) VALUES (%1, false, '청운동', '효자동', 12550, 18000, 9960)").arg(kHead));
    Open(kHead, kHead);
    Form(QStringLiteral("청운동"), QString());
    dlg->ReadControls();
    ASSERT_EQ(dlg->LoadSectionFares(), 1);
    CRecordCostTable* row = Rows()[0];
    QStringList preset;
    // The presets are collected before anything is typed, so they show what the row handed over.
    // The checks on title, start edit and button text mark the window as an edit of an existing
    // fare.
    costAdd = [&](CDlgCostAdd& add) {
        for (int i = 0; i < CDlgCostAdd::kFareCount; ++i)
            preset << add.FareEdit(i)->text();
        EXPECT_EQ(add.windowTitle(), QStringLiteral("기본요금 수정[기본]"));
        EXPECT_FALSE(add.StartEdit()->isEnabled());
        EXPECT_EQ(add.SaveButton()->text(), QStringLiteral("수 정"));
        add.FareEdit(1)->setText(QStringLiteral("19000"));
        add.OnSave();
        return add.result();
    };
    dlg->EditSectionFare(row);
    EXPECT_EQ(preset, (QStringList{"12550", "18000", "0", "0", "0", "9960"}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT concat_ws(',', fare_auto, fare_damas, fare_subway) FROM fare_sections "
                                    "WHERE start_dong = '청운동'")),
              QStringLiteral("12550,19000,9960"));
    // The same row is updated in place with no new search, and its exact amounts stay beside the
    // rounded texts.
    EXPECT_EQ(Cells(row).mid(4), (QStringList{"12.6", "19.0", "0.0", "0.0", "0.0", "10.0"}));
    EXPECT_EQ(row->m_anFare[0], 12550);

    // an operator without the right: told, the editor stays open, the row stays
    LogInAs(kClerk);
    // Neither dialog result is -1, so Rejected below proves that the function ran and that
    // OnSave() did not accept the window.
    int result = -1;
    costAdd = [&](CDlgCostAdd& add) {
        add.FareEdit(1)->setText(QStringLiteral("50000"));
        add.OnSave();
        result = add.result();
        return result;
    };
    dlg->EditSectionFare(row);
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("요금표를 수정할 권한이 없습니다.")});
    EXPECT_EQ(row->m_anFare[1], 19000);
    // Esc: nothing changes
    LogInAs(kEditor);
    // Cancels without saving; the row must keep 19000.
    costAdd = [](CDlgCostAdd&) { return int(QDialog::Rejected); };
    dlg->EditSectionFare(row);
    EXPECT_EQ(row->m_anFare[1], 19000);
}

TEST_F(CostTableWindow, FareEntryTitleFollowsTheFareMode)
{
    for (const auto& [mode, title] : {std::pair{0, "기본요금 수정[일반]"}, std::pair{1, "고객별요금 수정[일반]"},
                                      std::pair{2, "고객별요금 수정[일반]"}}) {
        // The entry editor is built directly, with no window or row behind it. Mode and kind are
        // set before OnInitDialog(), which makes the title from them; modes 1 and 2 share one
        // title.
        CDlgCostAdd add(App());
        add.m_nFareMode = mode;
        add.m_strKind = QStringLiteral("일반");
        add.OnInitDialog();
        EXPECT_EQ(add.windowTitle(), QString::fromUtf8(title));
    }
}

TEST_F(CostTableWindow, DeleteAsksFirstAndHidesWhatTheServerDeleted)
{
    Open(kHead, kHead);
    Form(QStringLiteral("을지로동"), QStringLiteral("명동"), {QStringLiteral("7000")});
    dlg->SaveSectionFare();
    Form(QStringLiteral("을지로동"), QStringLiteral("회현동"), {QStringLiteral("8000")});
    dlg->SaveSectionFare();
    ASSERT_EQ(Rows().size(), 2u);
    // Nothing is selected yet, so the only message is the request to select and no question
    // follows.
    dlg->DeleteSectionFares();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제할 레코드를 선택해 주세요")});

    dlg->Grid()->SelectAll();
    sink.clear();
    // Cancelling the question must leave both rows in the grid.
    sink.answers = {IDCANCEL};
    dlg->DeleteSectionFares();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("삭제 하시겠습니까?")});
    EXPECT_EQ(Rows().size(), 2u);
    // one of them is gone already: its row stays, the other goes
    Sql(QStringLiteral("DELETE FROM fare_sections WHERE dest_dong = '명동' AND start_dong = '을지로동'"));
    // Selects both rows again, although the server now has only the one to 회현동.
    dlg->Grid()->SelectAll();
    sink.answers = {IDOK};
    dlg->DeleteSectionFares();
    // The grid follows what the server reports as deleted. The row to 명동 was already gone there,
    // so it is not reported and stays visible, while the database has neither.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->m_strDest, QStringLiteral("명동"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM fare_sections WHERE start_dong = '을지로동'")),
              QStringLiteral("0"));
}

TEST_F(CostTableWindow, CompanyChangeEmptiesTheDistrictsWithTheirCodes)
{
    Open(kHead, kNewBranch);
    Form(QStringLiteral("가회동"), QStringLiteral("계동"));
    dlg->m_nStartCode = 5101;
    dlg->m_nDestCode = 5102;
    // No pick was made in this test, so the label is filled by hand to show that it is emptied
    // too.
    dlg->StartLabel()->setText(QStringLiteral("서울 종로구 가회동"));
    Choose(kHead);
    dlg->OnCompanyChanged();
    EXPECT_TRUE(dlg->StartEdit()->text().isEmpty());
    EXPECT_TRUE(dlg->DestEdit()->text().isEmpty());
    EXPECT_TRUE(dlg->StartLabel()->text().isEmpty());
    // Codes of the earlier company must not outlast the texts: a save that checks only the codes
    // would otherwise go through with districts no longer on the screen.
    EXPECT_EQ(dlg->m_nStartCode, 0);
    EXPECT_EQ(dlg->m_nDestCode, 0);
}

} // namespace

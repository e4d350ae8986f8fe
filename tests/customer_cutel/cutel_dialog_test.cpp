// The incoming-number dialog offscreen, driven by keys and the mouse as an
// operator drives it, against the real database: the opening, Enter with and
// without a search text, the sort, double clicks on and below the rows, the
// number the field shows registered, refusals that keep the dialog open, Esc.
#include "CuTelFixture.h"
#include "customers/CDlgCuTel.h"
#include "customers/CRecordCuTel.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/InputModeHint.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using namespace cutel;

// Each case gives a wanted rectangle, a parent and the expected placement on a 1280x1024 screen. A
// non-empty rectangle keeps its size unless the screen is narrower and is pushed back inside; an
// empty one takes the 593x270 default size and is centred first, then pushed back the same way.
TEST(CuTelPlacement, RectangleKeptOnTheScreenAndEmptyOneCentred)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize size(593, 270);
    struct Case {
        const char* name;
        QRect wanted, parent, placed;
    };
    // Past the right edge: 1280 - 600 gives x 680. Below the bottom: 1024 - 300 gives y 724.
    // Centred on the parent: 100 + (800 - 593) / 2 = 203 and 100 + (600 - 270) / 2 = 265, halves
    // rounded down. Near the edge, centring would give about x 904 and y 915, so the limits 1280 -
    // 593 = 687 and 1024 - 270 = 754 apply.
    const Case cases[] = {
        {"inside", {100, 200, 600, 300}, {}, {100, 200, 600, 300}},
        {"past the right edge", {1000, 200, 600, 300}, {}, {680, 200, 600, 300}},
        {"below the bottom", {100, 900, 600, 300}, {}, {100, 724, 600, 300}},
        {"left of and above the screen", {-50, -20, 600, 300}, {}, {0, 0, 600, 300}},
        {"wider than the screen", {10, 10, 2000, 300}, {}, {0, 10, 1280, 300}},
        {"empty: centred on the parent", {}, {100, 100, 800, 600}, {203, 265, 593, 270}},
        {"empty, no parent: centred on the screen", {}, {}, {343, 377, 593, 270}},
        {"empty, parent near the edge: kept on", {}, {1000, 900, 400, 300}, {687, 754, 593, 270}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgCuTel::PlacedRect(c.wanted, size, c.parent, screen), c.placed) << c.name;
}

// Adds the dialog itself to the seeded customers. A test calls Open, then drives the widgets
// through Search and DoubleClick, and reads the outcome from the dialog's result, its
// m_nCustomerID, the message sink and the database.
class CuTelDialog : public CuTelDb {
protected:
    void SetUp() override
    {
        CuTelDb::SetUp();
        if (HasFatalFailure())
            return;
        // The observer captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        InputModeHint::SetObserver([this](QWidget* field) { hinted << field; });
    }
    void TearDown() override
    {
        // Removed before the dialog is destroyed, so that focus moving during its destruction is
        // no longer recorded.
        InputModeHint::SetObserver(nullptr);
        dlg.reset();
    }
    // The dialog as the order window opens it, shown and active.
    void Open(const QString& tel, QRect at = QRect(100, 100, 600, 300))
    {
        // Rectangle, company and number are set before OnInitDialog, the order a caller has to
        // keep for the dialog to come up with them.
        dlg = std::make_unique<CDlgCuTel>(App());
        dlg->m_rcWindow = at;
        dlg->m_nCompanyID = kBranch;
        dlg->m_strTel = tel;
        dlg->OnInitDialog();
        dlg->show();
        // Focus checks and key handling depend on an active window. A failed ASSERT here leaves
        // Open only; the calling test goes on with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }
    void Search(const QString& hangul)
    {
        // The old text is cleared first because a commit inserts at the cursor and would otherwise
        // extend it. Return then starts the search.
        QLineEdit* edit = dlg->SearchEdit();
        edit->setFocus();
        edit->clear();
        Commit(edit, hangul);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList Names() const
    {
        // Reads the shown records in their display order, so the same call checks both which
        // customers were found and how they are sorted.
        QStringList out;
        for (CReportRecord* r : dlg->Grid()->GetModel()->GetShownRecords())
            out << r->GetItem(0)->GetCaption(nullptr);
        return out;
    }
    // A double click on the row that shows the name, or below the last row.
    void DoubleClick(const QString& name)
    {
        QTreeView* view = dlg->Grid()->GetView();
        QPoint at;
        const QAbstractItemModel* m = view->model();
        if (name.isEmpty()) {
            // Aims 20 pixels under the last row, so a search must have filled the grid first. The
            // height check makes sure the point still lies inside the viewport; outside it the
            // click would prove nothing.
            const QRect last = view->visualRect(m->index(m->rowCount() - 1, 0));
            at = QPoint(last.center().x(), last.bottom() + 20);
            ASSERT_LT(at.y(), view->viewport()->height()) << "room below the rows";
        } else {
            // A name that is not shown leaves the point null, which the ASSERT below reports
            // instead of clicking in the corner.
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == name)
                    at = view->visualRect(m->index(r, 0)).center();
            ASSERT_FALSE(at.isNull()) << qPrintable(name);
        }
        // Qt's tree view treats a double click on an index it has not seen pressed as a plain
        // press, so a single click at the same point goes first.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<CDlgCuTel> dlg;
    // Fields that asked for the input mode hint, oldest first; the tests use only the count and
    // the last pointer.
    QList<QWidget*> hinted;
};

TEST_F(CuTelDialog, OpensWithTheNumberAnEmptyGridAndHangulInTheSearchField)
{
    Open(QStringLiteral("010-4444-5555"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("수신번호관리"));
    EXPECT_EQ(dlg->TelEdit()->text(), QStringLiteral("010-4444-5555"));
    EXPECT_TRUE(dlg->SearchEdit()->text().isEmpty());
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dlg->SearchEdit());
    ASSERT_FALSE(hinted.isEmpty()) << "Hangul entry asked for on focus";
    EXPECT_EQ(hinted.last(), dlg->SearchEdit());
    EXPECT_EQ(dlg->geometry(), QRect(100, 100, 600, 300));
    const QStringList captions = {QStringLiteral("상호"), QStringLiteral("대표번호"), QStringLiteral("기준동"),
                                  QStringLiteral("약도"), QStringLiteral("부서"), QStringLiteral("담당자")};
    QStringList shown;
    for (int i = 0; i < 6; ++i)
        shown << dlg->Grid()->GetModel()->FindColumn(i)->GetCaption();
    EXPECT_EQ(shown, captions);

    // the focus back in the field asks again
    const int asked = hinted.size();
    // Focus has to leave the field first: setFocus on a widget that already has it sends no focus
    // event, and the count would not grow.
    dlg->TelEdit()->setFocus();
    dlg->SearchEdit()->setFocus();
    EXPECT_GT(hinted.size(), asked);
}

TEST_F(CuTelDialog, EnterSearchesSortedByNameAndAnEmptyTextEmptiesTheGridWithoutACall)
{
    Open(QStringLiteral("010-4444-5555"));
    Search(QStringLiteral("수신상회"));
    // Two of the five seeded customers remain, name descending. The one with the quote lacks the
    // unbroken search text, and the other two belong to companies 1000 and 2000 rather than the
    // branch.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("수신상회 나"), QStringLiteral("수신상회 가")}));
    EXPECT_TRUE(dlg->isVisible());

    // a click on the name header sorts the other way
    QHeaderView* header = dlg->Grid()->GetView()->header();
    // The point is in the coordinates of the header's viewport, 5 pixels into the first section
    // and halfway down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("수신상회 가"), QStringLiteral("수신상회 나")}));

    // Enter in the number field searches too
    QTest::keyClick(dlg->TelEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 2);

    // Empty text: the grid empties and nothing is asked; a call for a company
    // of the other office would have been refused with a box.
    dlg->m_nCompanyID = kForeign;
    dlg->SearchEdit()->setFocus();
    dlg->SearchEdit()->selectAll();
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Backspace);
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg->Grid()->GetModel()->GetRecordCount(), 0);
    EXPECT_TRUE(sink.boxes.isEmpty()) << qPrintable(sink.texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(CuTelDialog, DoubleClickLinksTheNumberAndBelowTheRowsDoesNothing)
{
    Open(QStringLiteral("010-4444-5555"));
    Search(QStringLiteral("수신상회"));
    DoubleClick(QString());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, 0);
    // PhoneOwners gives an empty string when no row holds the number, so this shows that nothing
    // was linked.
    EXPECT_TRUE(PhoneOwners(QStringLiteral("010-4444-5555")).isEmpty());

    DoubleClick(QStringLiteral("수신상회 가"));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, a);
    EXPECT_EQ(PhoneOwners(QStringLiteral("010-4444-5555")), QStringLiteral("%1@%2").arg(a).arg(kBranch));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CuTelDialog, RegistersTheNumberTheFieldShows)
{
    Open(QStringLiteral("010-4444-5555"));
    // edited and registered without a search
    QLineEdit* tel = dlg->TelEdit();
    tel->setFocus();
    tel->selectAll();
    // Typing over the selection replaces the old number, so the one registered must come from the
    // field and not from the m_strTel given at opening.
    QTest::keyClicks(tel, QStringLiteral("031-777-8888"));
    // Counted beforehand because the database may hold other customers; only the difference of one
    // matters.
    const int before = CustomerCount();
    QTest::keyClick(tel, Qt::Key_Tab); // to 신규고객 등록
    // Space goes to whichever widget Tab reached, so the tab order is tested as well: with focus
    // anywhere but on the button the dialog would not be accepted.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Fatal, because the query below looks the new row up by this id.
    ASSERT_GT(dlg->m_nCustomerID, 0);
    EXPECT_EQ(CustomerCount(), before + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT company_id || '|' || tel FROM customers WHERE customer_id = %1")
                         .arg(dlg->m_nCustomerID)),
              QStringLiteral("%1|031-777-8888").arg(kBranch));
    EXPECT_TRUE(sink.boxes.isEmpty());
}

TEST_F(CuTelDialog, NumberWithoutDigitsIsRefusedAndNothingSent)
{
    Open(QStringLiteral("010-4444-5555"));
    Search(QStringLiteral("수신상회"));
    QLineEdit* tel = dlg->TelEdit();
    tel->setFocus();
    tel->selectAll();
    QTest::keyClick(tel, Qt::Key_Backspace);
    // A text that is not empty but has no digit, so the refusal cannot rest on an emptiness check
    // alone.
    Commit(tel, QStringLiteral("번호없음"));
    const int before = CustomerCount();

    // The button is found by its object name, which is its control number written as text.
    QTest::mouseClick(dlg->findChild<QPushButton*>(QString::number(CDlgCuTel::IDC_NEW)), Qt::LeftButton);
    DoubleClick(QStringLiteral("수신상회 가"));
    // One box for the button and one for the double click: both ways out of the dialog check the
    // number.
    EXPECT_EQ(sink.boxes.size(), 2);
    for (const QString& text : sink.texts())
        EXPECT_TRUE(text.contains(QStringLiteral("수신 번호를 확인하세요"))) << qPrintable(text);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, 0);
    EXPECT_EQ(CustomerCount(), before);
    // Counts the whole table, which works because SetUp empties it before each test.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_phones")), QStringLiteral("0"));
}

TEST_F(CuTelDialog, RefusedLinkSaysSoKeepsTheDialogAndGivesNoId)
{
    // the number belongs to another customer of the company already
    Sql(QStringLiteral("INSERT INTO customer_phones (customer_id, company_id, tel) VALUES (%1, %2, '010-4444-5555')")
            .arg(b)
            .arg(kBranch));
    // The link to b is in place before the dialog opens, so choosing a collides with it inside the
    // same company.
    Open(QStringLiteral("010-4444-5555"));
    Search(QStringLiteral("수신상회"));
    DoubleClick(QStringLiteral("수신상회 가"));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("이미 등록된 전화번호입니다.")});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, 0);
    // The owner is still b: the refused link neither moved the number nor added a second row.
    EXPECT_EQ(PhoneOwners(QStringLiteral("010-4444-5555")), QStringLiteral("%1@%2").arg(b).arg(kBranch));

    // a refused registration too (a company of the other office)
    sink.clear();
    // Changed while the dialog is open, so the registration must use the company as it stands when
    // the button is clicked. The sink was cleared because it still held the box of the refused
    // link.
    dlg->m_nCompanyID = kForeign;
    const int before = CustomerCount();
    QTest::mouseClick(dlg->findChild<QPushButton*>(QString::number(CDlgCuTel::IDC_NEW)), Qt::LeftButton);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("신규고객을 등록하지 못했습니다.")});
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, 0);
    EXPECT_EQ(CustomerCount(), before);
}

TEST_F(CuTelDialog, EscReturnsNothing)
{
    Open(QStringLiteral("010-4444-5555"));
    // The grid is filled first, so Esc is tested with customers on offer and not just on an
    // untouched dialog.
    Search(QStringLiteral("수신상회"));
    QTest::keyClick(dlg->SearchEdit(), Qt::Key_Escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->m_nCustomerID, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM customer_phones")), QStringLiteral("0"));
}

} // namespace

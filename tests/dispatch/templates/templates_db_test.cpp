// The dispatch SMS templates against the real database: stored and read by
// the server functions, previewed and sent by the dispatch dialog, written by
// the template editor.
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "dispatch/CDlgSetBachaSms.h"
#include "dispatch/DispatchTemplate.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"
#include "services/CDispatchService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"

#include "controls/CCellChar.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <memory>

namespace {

// Stands in for the grid the dispatch dialog takes its orders from. The pointers it hands out
// point into `checked`, so they hold only until that vector is assigned again or changed; Open()
// does so for each dialog.
class Source : public CDlgRiderFind::ISourceGrid {
public:
    QVector<CObjOrder> checked;
    QVector<const CObjOrder*> CheckedOrders() const override
    {
        QVector<const CObjOrder*> out;
        // The loop variable must be a reference: the address of a per-iteration copy would dangle
        // once the loop moves on.
        for (const CObjOrder& o : checked)
            out.push_back(&o);
        return out;
    }
    const CObjOrder* SelectedOrder() const override { return nullptr; }
};

// A text of exactly `bytes` CP949 bytes: the start, then syllables, then
// ASCII to fill.
QString TextOfBytes(const QString& start, int bytes)
{
    QString t = start;
    // A syllable takes two CP949 bytes, so one is added only while two more bytes fit. "[출발동] " is
    // 9 bytes; for 100 it gets 45 syllables, which makes 99, and the next loop adds one "x".
    while (SmsByteLength(t) + 2 <= bytes)
        t += QChar(u'가');
    // Runs at most once after the loop above, for an odd byte left over. A start already longer
    // than `bytes` passes both loops and comes back unchanged.
    while (SmsByteLength(t) < bytes)
        t += QLatin1Char('x');
    return t;
}

// Each test starts from an empty template table, riders that are on duty and unrestricted, and an
// operator logged in to head office 1000 at centre 10. Templates reach the table either through
// the service and the editor, or directly through Store(); Stored() reads the row back without the
// service, so the two sides check each other.
class Templates : public SeededDbTest {
protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so the failure has to
        // be asked for here before the database is used.
        if (HasFatalFailure())
            return;
        Sql("DELETE FROM dispatch_sms_templates");
        Sql("UPDATE rider_status SET on_duty = true");
        Sql("UPDATE riders SET retired = false, limited = false, pda_block = false, share_block = false, "
            "own_order_limit = 0, share_order_limit = 0");
        App().m_nCompanyCode = 1000;
        App().m_nUserID = LogInToCompany(1000);
        App().m_strUserName = QStringLiteral("배차원");
        // Matches the m_nRef62 that NewOrder() gives its orders. The masking test moves its order
        // to 20 to make it unreadable for this operator.
        App().m_company.m_nCenterCode = 10;
        App().m_company.m_nParentCode = 1000;
        App().m_bShareGroupRiders = false;
        // Built last, after the company, user and centre it works with have been set in App().
        doc = std::make_unique<CPloverDoc>(App());
    }

    // A new waiting order of company 1000, held by centre 10.
    static CObjOrder NewOrder(const QString& start, const QString& remark = QString())
    {
        CObjOrder o;
        // The texts are spliced into the statement without escaping, so `start` and `remark` must
        // not contain a single quote.
        o.m_nOrderID = Scalar(QStringLiteral(
            "INSERT INTO tbOrder (company_id, state, cutoff_company_id, start_place, dest_place, remark, "
            "start_name, total_fare, customer_charge, customer_name) "
            "VALUES (1000, 2, 10, '%1', '서교동', '%2', '출발상회', 12000, 15000, '고객') RETURNING order_id")
                                  .arg(start, remark)).toInt();
        // The fields repeat by hand what the row above holds: previews are expanded from this
        // object, while a dispatch also stores messages under its order_id. Change both together.
        o.m_nCompanyID = 1000;
        o.m_nState = 2;
        o.m_nRef62 = 10;
        o.m_strStartPlace = start;
        o.m_strDestPlace = QStringLiteral("서교동");
        o.m_strRemark = remark;
        o.m_strStartName = QStringLiteral("출발상회");
        // Total and customer charge differ on purpose of the checks: [요금] has to expand to 15000,
        // and a mix-up with the total would show as 12000.
        o.m_nTotalFare = 12000;
        o.m_nCustomerCharge = 15000;
        o.m_strCustomerName = QStringLiteral("고객");
        return o;
    }
    std::unique_ptr<CDlgRiderFind> Open(const QVector<CObjOrder>& orders)
    {
        source.checked = orders;
        auto dlg = std::make_unique<CDlgRiderFind>(*doc);
        // Must be set before OnInitDialog(), because the tests expect the preview of the checked
        // order to be there as soon as Open() returns.
        dlg->m_pSourceGrid = &source;
        dlg->OnInitDialog();
        return dlg;
    }
    // The company's templates as the table holds them, "|"-separated.
    static QString Stored(int company)
    {
        return Scalar(QStringLiteral("SELECT COALESCE((SELECT concat_ws('|', template1, template2, template3, template4) "
                                     "FROM dispatch_sms_templates WHERE company_id = %1), '<none>')").arg(company));
    }
    static void Store(int company, const QStringList& t)
    {
        // Writes past the service, so it can also fill a company the operator may not touch. All
        // four slots are replaced: entries missing from `t` become empty and wipe what was there.
        // Quotes are not escaped here either.
        Sql(QStringLiteral("INSERT INTO dispatch_sms_templates (company_id, template1, template2, template3, template4) "
                           "VALUES (%1, '%2', '%3', '%4', '%5') ON CONFLICT (company_id) DO UPDATE SET "
                           "template1 = EXCLUDED.template1, template2 = EXCLUDED.template2, "
                           "template3 = EXCLUDED.template3, template4 = EXCLUDED.template4")
                .arg(company).arg(t.value(0), t.value(1), t.value(2), t.value(3)));
    }
    // The label for an expanded template, with the number padded to two places: 18 gives "총 :  18
    // Byte". The summary's label has another form, a bare "%1 Byte".
    static QString Bytes(int n) { return QString::asprintf("총 :  %2d Byte", n); }

    std::unique_ptr<CPloverDoc> doc;
    // Shared by every dialog a test opens. It outlives them because the dialogs are locals of the
    // test body.
    Source source;
    RecordingMessageSink sink;
};

// Follows one company's row through its first save, a second slot, the length limit and a bad slot
// number, reading it back after the steps to see that only the addressed slot moved.
TEST_F(Templates, SaveStoresOneSlotWholeAndLoadReadsItBack)
{
    CDispatchService service(App());
    const auto none = service.LoadSmsTemplates(1000);
    // A company without a row is reported as a result code of its own, not as four empty
    // templates.
    EXPECT_EQ(none.Code(), CResultCode::kNoRow);

    // Quotes, a closing bracket, a semicolon and a double dash would break a statement built by
    // splicing, and the arrow is a two-byte character. The text has to come back unchanged. Its
    // fixed start is 34 bytes, so 33 syllables fill it to 100.
    const QString text = TextOfBytes(QStringLiteral("it's '[출발동]'→\"[도착동]\" '); --"), 100);
    ASSERT_EQ(SmsByteLength(text), 100);
    // The last argument is the slot counted from 0, so 1 is template 2, and the first save has to
    // create the row as well.
    const CResult<int> saved = service.SaveSmsTemplate(1000, text, 1);
    ASSERT_TRUE(saved) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(saved.Value(), 1);
    auto loaded = service.LoadSmsTemplates(1000);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), (CDispatchService::SmsTemplates{QString(), text, QString(), QString()}));

    // Another slot leaves slot 2 as it was; the longest text reads back whole.
    const QString longest = QString(CDispatchService::kSmsTemplateMax - 1, QChar(u'나')) + QStringLiteral("'");
    // Exactly kSmsTemplateMax characters. The limit counts characters and not CP949 bytes, of
    // which this text has nearly twice as many.
    ASSERT_TRUE(service.SaveSmsTemplate(1000, longest, 3));
    loaded = service.LoadSmsTemplates(1000);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value(), (CDispatchService::SmsTemplates{QString(), text, QString(), longest}));

    // One character more is refused with a message; nothing changes.
    const CResult<int> tooLong = service.SaveSmsTemplate(1000, longest + QStringLiteral("x"), 3);
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(tooLong.Code(), CDispatchService::kSmsTemplateTooLong);
    EXPECT_EQ(tooLong.Message(), QStringLiteral("배차문자는 1023자까지 저장할 수 있습니다."));
    EXPECT_EQ(service.LoadSmsTemplates(1000).Value()[3], longest);
    // A slot out of range stores nothing.
    EXPECT_EQ(service.SaveSmsTemplate(1000, QStringLiteral("x"), 4).Value(), 0);
    // Templates 1 and 3 are still empty, hence the leading bar and the two bars in the middle.
    EXPECT_EQ(Stored(1000), QStringLiteral("|") + text + QStringLiteral("||") + longest);
    // The too-long refusal travels in the result only. Showing it is left to the caller, so no
    // message box may have appeared up to here.
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // A branch of the own head office has templates of its own.
    ASSERT_TRUE(service.SaveSmsTemplate(1001, QStringLiteral("지점"), 0));
    EXPECT_EQ(Stored(1001), QStringLiteral("지점|||"));
}

// Both directions are refused for a company under another head office. Unlike the too-long text,
// this counts as a failed call and does put up a message.
TEST_F(Templates, AnotherHeadOfficesCompanyIsRefused)
{
    // Has to go in directly, since the service would refuse to write this company's row.
    Store(2000, {QStringLiteral("누리 문자")});
    CDispatchService service(App());
    const CResult<int> saved = service.SaveSmsTemplate(2000, QStringLiteral("가로채기"), 0);
    EXPECT_TRUE(saved.CallFailed());
    EXPECT_TRUE(sink.texts().contains(QStringLiteral("다른 본사의 회사입니다. 이 작업을 할 수 없습니다.")))
        << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Stored(2000), QStringLiteral("누리 문자|||"));
    // Cleared so that the message expected below can only come from the load.
    sink.clear();
    EXPECT_TRUE(service.LoadSmsTemplates(2000).CallFailed());
    EXPECT_FALSE(sink.boxes.isEmpty());
}

TEST_F(Templates, DispatchWindowPreviewsTheChosenTemplateOrTheSummary)
{
    const CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    // No templates: the default summary.
    auto dlg = Open({order});
    EXPECT_EQ(dlg->SmsEdit()->toPlainText(), MakeOrderSummaryText(order));
    // The buttons stay usable without any stored template, because an empty slot still has a
    // meaning: it previews the summary.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dlg->TemplateButton(i)->isEnabled());
    EXPECT_TRUE(dlg->TemplateEditorButton()->isEnabled());
    EXPECT_TRUE(dlg->TemplateButton(0)->isChecked());

    // The buttons read the templates again at each press.
    Store(1000, {QStringLiteral("[출발동]→[도착동] [요금]"), QString(), QStringLiteral("[S상호] [결제] 배차")});
    struct Press {
        int button;
        QString text;
        QString label;
    };
    const QString summary = MakeOrderSummaryText(order);
    // The middle press chooses an empty slot between two filled ones, so text left over from the
    // press before would be noticed. The last text is 18 bytes: 8 for 출발상회, 4 for 선불, 4 for 배차 and
    // two spaces.
    const Press presses[] = {
        {0, QStringLiteral("역삼동→서교동 15000원"), Bytes(SmsByteLength(QStringLiteral("역삼동→서교동 15000원")))},
        {1, summary, QStringLiteral("%1 Byte").arg(SmsByteLength(summary))},
        {2, QStringLiteral("출발상회 선불 배차"), Bytes(18)},
    };
    for (const Press& p : presses) {
        // The first press hits button 0, which is already checked. It still has to read the table
        // again, as the template was stored after the dialog opened.
        dlg->TemplateButton(p.button)->click();
        EXPECT_EQ(dlg->m_nSmsTemplate, p.button);
        EXPECT_TRUE(dlg->TemplateButton(p.button)->isChecked());
        for (int i = 0; i < 4; ++i) {
            if (i != p.button) {
                EXPECT_FALSE(dlg->TemplateButton(i)->isChecked()) << i;
            }
        }
        EXPECT_EQ(dlg->SmsEdit()->toPlainText(), p.text) << p.button;
        EXPECT_FALSE(dlg->SmsEdit()->isReadOnly());
        EXPECT_EQ(dlg->ByteLabel()->text(), p.label) << p.button;
    }
    EXPECT_EQ(dlg->m_strSmsText, QStringLiteral("출발상회 선불 배차"));
    // A new dialog starts at template 1, which it previews at once.
    auto second = Open({order});
    EXPECT_EQ(second->SmsEdit()->toPlainText(), QStringLiteral("역삼동→서교동 15000원"));
}

TEST_F(Templates, AnOrderTheOperatorMayNotReadIsPreviewedAsAsterisks)
{
    Store(1000, {QStringLiteral("[출발동]→[도착동] [적요]")});
    CObjOrder order = NewOrder(QStringLiteral("역삼동"), QStringLiteral("파손 주의"));
    // Changed in the object only; the row keeps centre 10. With these two values the dialog treats
    // the order as one the operator may not read.
    order.m_nRef62 = 20;
    order.m_nCarKind = 5;
    auto dlg = Open({order});
    const QString real = QStringLiteral("역삼동→서교동 파손 주의");
    // One asterisk for each character, spaces and arrow included: 13 here. The byte label below
    // still counts the clear text, which is 24 bytes.
    EXPECT_EQ(dlg->SmsEdit()->toPlainText(), QString(real.size(), QLatin1Char('*')));
    EXPECT_TRUE(dlg->SmsEdit()->isReadOnly());
    EXPECT_EQ(dlg->ByteLabel()->text(), Bytes(SmsByteLength(real)));
    // Masking touches only the edit box. The member keeps the clear text, so the box must not be
    // taken as its source while it shows asterisks.
    EXPECT_EQ(dlg->m_strSmsText, real);
    // A template button masks its preview the same way.
    Store(1000, {QString(), QStringLiteral("[적요] 급히 배송함")});
    dlg->TemplateButton(1)->click();
    // "파손 주의 급히 배송함" has 12 characters and 21 bytes, so stars and label differ again.
    EXPECT_EQ(dlg->SmsEdit()->toPlainText(), QString(12, QLatin1Char('*')));
    EXPECT_TRUE(dlg->SmsEdit()->isReadOnly());
    EXPECT_EQ(dlg->ByteLabel()->text(), Bytes(SmsByteLength(QStringLiteral("파손 주의 급히 배송함"))));
    dlg->TemplateButton(0)->click(); // empty again: the masked summary
    EXPECT_EQ(dlg->SmsEdit()->toPlainText(), QString(MakeOrderSummaryText(order).size(), QLatin1Char('*')));
    // Back to template 2, because the text built for sending follows the template chosen last.
    dlg->TemplateButton(1)->click();
    // The text the dispatch would send is the clear one.
    EXPECT_EQ(dlg->BuildOrderSmsText(order), QStringLiteral("파손 주의 급히 배송함"));
}

// The preview shows one text, but a dispatch of several orders must expand the template anew for
// each. One order fits a single message and the other does not, so both ways of storing are
// covered.
TEST_F(Templates, SmsDispatchOfTwoOrdersSendsEachOrdersOwnExpansion)
{
    Store(1000, {QStringLiteral("[출발동]에서 [도착동]까지 [적요]")});
    const CObjOrder a = NewOrder(QStringLiteral("역삼동"), QStringLiteral("서류"));
    // The remark makes the text 122 bytes: 22 for the sentence before it and 100 for the 50
    // syllables.
    const CObjOrder b = NewOrder(QStringLiteral("합정동"), QString(50, QChar(u'긴')));
    const int rider = Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = 1000 AND rider_no = 1")).toInt();
    auto dlg = Open({a, b});
    // Checked first so that an empty callback list is reported as such and not as missing messages
    // further down.
    ASSERT_GT(dlg->CallbackCombo()->count(), 0);
    dlg->PickRider(rider);
    dlg->OnBnClickedSmsDispatch();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // Joins the stored message rows of an order by part number, so a single message reads as its
    // plain text and a split one as "part|part".
    auto sent = [](int orderID) {
        return Scalar(QStringLiteral("SELECT string_agg(body, '|' ORDER BY part_no) FROM rider_messages "
                                     "WHERE order_id = %1 AND kind = 'sms'").arg(orderID));
    };
    // Builds the expected value with the same splitter. Its empty entries are dropped, as no
    // stored row is expected for them.
    auto parts = [](const QString& text, int orderID) {
        QStringList p = SplitSmsText(text, orderID);
        p.removeAll(QString());
        return p.join(QLatin1Char('|'));
    };
    const QString textA = QStringLiteral("역삼동에서 서교동까지 서류");
    const QString textB = QStringLiteral("합정동에서 서교동까지 ") + QString(50, QChar(u'긴'));
    EXPECT_EQ(sent(a.m_nOrderID), textA);
    // Guards the test's own data: at 80 bytes or fewer nothing would be split and the next checks
    // would prove little.
    ASSERT_GT(SmsByteLength(textB), 80);
    EXPECT_EQ(sent(b.m_nOrderID), parts(textB, b.m_nOrderID));
    EXPECT_TRUE(sent(b.m_nOrderID).contains(QStringLiteral("②]")));
    EXPECT_TRUE(dlg->m_bDispatched);
}

// Choosing an empty template after a filled one sends the summary the box
// shows, not the earlier template's text.
TEST_F(Templates, AnEmptyTemplateChosenAfterAnotherSendsTheSummary)
{
    Store(1000, {QStringLiteral("[출발동] 템플릿 문자")});
    const CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    const int rider = Scalar(QStringLiteral("SELECT rider_id FROM riders WHERE company_id = 1000 AND rider_no = 1")).toInt();
    auto dlg = Open({order});
    ASSERT_EQ(dlg->SmsEdit()->toPlainText(), QStringLiteral("역삼동 템플릿 문자"));
    // The dialog has held the expansion of template 1 since it opened, so this press has to
    // replace the text to send as well as the one shown.
    dlg->TemplateButton(1)->click();
    const QString summary = MakeOrderSummaryText(order);
    ASSERT_EQ(dlg->SmsEdit()->toPlainText(), summary);
    dlg->PickRider(rider);
    dlg->OnBnClickedSmsDispatch();
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    // The summary may need more than one message, so it is split the same way before the
    // comparison.
    QStringList parts = SplitSmsText(summary, order.m_nOrderID);
    parts.removeAll(QString());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT string_agg(body, '|' ORDER BY part_no) FROM rider_messages "
                                    "WHERE order_id = %1 AND kind = 'sms'").arg(order.m_nOrderID)),
              parts.join(QLatin1Char('|')));
}

// Runs the editor from loading to closing. After each step the whole row is compared, which shows
// that a save writes the chosen template and leaves the other three alone.
TEST_F(Templates, EditorShowsStoredTemplatesWholeAndSavesTheChosenOne)
{
    // Both long texts exceed the 80 bytes of one message, so a box or a save that cut at 80 would
    // be caught.
    const QString first = TextOfBytes(QStringLiteral("[출발동] "), 100);
    const QString fourth = TextOfBytes(QStringLiteral("4번 "), 90);
    Store(1000, {first, QStringLiteral("둘"), QStringLiteral("[적요]"), fourth});
    const CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    CDlgSetBachaSms dlg(*doc);
    // The dialog keeps a pointer to the order, so the order is declared before it and lives
    // longer. It must be set before the opening steps run.
    dlg.m_pOrder = &order;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("배차문자 설정"));

    // Whole, counted on their own lengths; only template 1 editable.
    const QString texts[4] = {first, QStringLiteral("둘"), QStringLiteral("[적요]"), fourth};
    // CP949 bytes, not characters: 둘 is 2, and [적요] is two brackets and two syllables, 6.
    const int bytes[4] = {100, 2, 6, 90};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dlg.TemplateEdit(i)->toPlainText(), texts[i]) << i;
        EXPECT_EQ(dlg.TemplateCounter(i)->text(), QString::asprintf("총 :   %2d Byte", bytes[i])) << i;
        EXPECT_EQ(dlg.TemplateEdit(i)->isEnabled(), i == 0) << i;
    }
    // The caret stands behind the last character. Positions count characters, so the 100-byte text
    // ends at 52.
    EXPECT_EQ(dlg.TemplateEdit(0)->textCursor().position(), first.size());

    // 저장 of the untouched long template keeps it whole.
    dlg.Button(462)->click();
    EXPECT_EQ(Stored(1000), texts[0] + QStringLiteral("|둘|[적요]|") + fourth);

    // Template 2 chosen: only its box is enabled; typing counts past 80; 저장 sends it with index 1.
    dlg.findChild<QRadioButton*>(QStringLiteral("2125"))->click();
    EXPECT_EQ(dlg.m_nTemplate, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dlg.TemplateEdit(i)->isEnabled(), i == 1) << i;
    const QString typed = TextOfBytes(QStringLiteral("O'Neil's '배차' "), 95);
    dlg.TemplateEdit(1)->setPlainText(typed);
    // Setting the text from code is enough to update the counter; no key press is needed.
    EXPECT_EQ(dlg.TemplateCounter(1)->text(), QStringLiteral("총 :   95 Byte"));
    dlg.Button(462)->click();
    EXPECT_EQ(Stored(1000), texts[0] + QStringLiteral("|") + typed + QStringLiteral("|[적요]|") + fourth);
    EXPECT_TRUE(sink.boxes.isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();

    // Typed but not saved: the server keeps its text.
    dlg.findChild<QRadioButton*>(QStringLiteral("2124"))->click();
    // Box 1 now differs from its stored text, and closing by reject() must drop the change instead
    // of saving it.
    dlg.TemplateEdit(0)->setPlainText(QStringLiteral("안 저장"));
    dlg.reject();
    EXPECT_EQ(Stored(1000), texts[0] + QStringLiteral("|") + typed + QStringLiteral("|[적요]|") + fourth);
}

TEST_F(Templates, EditorInsertsTokensAndSymbolsAtTheCaretOfTheChosenBox)
{
    Store(1000, {QString(), QString(), QStringLiteral("가나다라")});
    const CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    CDlgSetBachaSms dlg(*doc);
    dlg.m_pOrder = &order;
    dlg.show(); // the opening steps run at the first show
    dlg.findChild<QRadioButton*>(QStringLiteral("2126"))->click();
    ASSERT_EQ(dlg.m_nTemplate, 2);

    // Select "나다" in box 2059; the token replaces it.
    QPlainTextEdit* box = dlg.TemplateEdit(2);
    ASSERT_EQ(box->objectName(), QStringLiteral("2059"));
    QTextCursor c = box->textCursor();
    // Anchor at 1 and caret at 3 select the two middle characters. textCursor() returns a copy, so
    // the selection takes effect only through setTextCursor().
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    box->setTextCursor(c);
    // The inserted token has five characters, so the caret moves from 1 to 6, which is where the
    // next token goes in.
    dlg.Button(2128)->click(); // 출발동
    EXPECT_EQ(box->toPlainText(), QStringLiteral("가[출발동]라"));
    dlg.Button(2134)->click(); // 적요, at the caret behind the first token
    EXPECT_EQ(box->toPlainText(), QStringLiteral("가[출발동][적요]라"));
    EXPECT_EQ(dlg.TemplateEdit(0)->toPlainText(), QString());
    // 18 bytes: 2 for each outer syllable, 8 for [출발동] and 6 for [적요].
    EXPECT_EQ(dlg.TemplateCounter(2)->text(), QString::asprintf("총 :   %2d Byte", SmsByteLength(box->toPlainText())));

    // Every token button inserts its token.
    const std::pair<int, const char*> tokens[] = {
        {2127, "[회사명]"}, {2129, "[도착동]"}, {2131, "[요금]"},    {499, "[왕복]"},     {2133, "[결제]"},
        {2138, "[S상호]"},  {2135, "[S부서]"},  {2136, "[S담당자]"}, {2137, "[S전화]"},   {2139, "[S약도]"},
        {2140, "[D상호]"},  {2142, "[D부서]"},  {2143, "[D담당자]"}, {2144, "[D전화]"},   {2145, "[D약도]"},
        {2148, "[O부서]"},  {2149, "[O담당자]"}, {2150, "[O전화]"},  {2132, "[O메모]"},
    };
    for (const auto& [id, token] : tokens) {
        // Emptied for each button so that the box must hold exactly that one token afterwards.
        box->setPlainText(QString());
        dlg.Button(id)->click();
        EXPECT_EQ(box->toPlainText(), QString::fromUtf8(token)) << id;
    }

    // A symbol cell inserts its character through its message.
    const QString symbols = CDlgSetBachaSms::SymbolChars();
    // The string carries one character per cell, in cell order: cell 10000 is index 0 and 10064 is
    // index 64, the last of the 65 left after trimming.
    ASSERT_EQ(symbols.size(), CDlgSetBachaSms::kCellCount);
    EXPECT_EQ(symbols.trimmed().size(), 65);
    box->setPlainText(QStringLiteral("ab"));
    QTextCursor mid = box->textCursor();
    mid.setPosition(1);
    box->setTextCursor(mid);
    auto* star = dlg.findChild<CCellChar*>(QStringLiteral("10001"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->pos(), QPoint(490, 247));
    QTest::mouseClick(star, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a★b"));
    // No caret is set in between: the first symbol must have left it behind itself, or this one
    // would land elsewhere.
    QTest::mouseClick(dlg.findChild<CCellChar*>(QStringLiteral("10064")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a★㉩b"));
    EXPECT_EQ(dlg.findChildren<CCellChar*>().size(), CDlgSetBachaSms::kCellCount);

    // Without an order: no preview, tokens do nothing, symbols still go in.
    CDlgSetBachaSms bare(*doc);
    // m_pOrder stays null here. Templates can still be edited in that state, but what needs an
    // order is switched off.
    bare.show();
    EXPECT_FALSE(bare.Button(2079)->isEnabled());
    bare.Button(2128)->click();
    EXPECT_EQ(bare.TemplateEdit(0)->toPlainText(), QString());
    QTest::mouseClick(bare.findChild<CCellChar*>(QStringLiteral("10000")), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(bare.TemplateEdit(0)->toPlainText(), QStringLiteral("☆"));
}

TEST_F(Templates, EditorPreviewSplitsIntoTwoMessagesOnACharacterBoundary)
{
    // Not const, because the loop below rewrites the remark. The dialog reads it through its
    // pointer at each press.
    CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    CDlgSetBachaSms dlg(*doc);
    dlg.m_pOrder = &order;
    dlg.OnInitDialog();
    ASSERT_TRUE(dlg.Button(2079)->isEnabled());
    struct Case {
        QString remark;
        QString first, second;
        int firstBytes, secondBytes;
    };
    const QString hangul100 = QString(100, QChar(u'가'));
    // The first message takes at most 80 bytes and never half a syllable. In the second case "a"
    // and 39 syllables make 79, the next would end at 81, so 61 syllables or 122 bytes go on. The
    // second box takes all the rest, even beyond the 80 its counter names. The short case comes
    // last, when the second box is still full.
    const Case cases[] = {
        // 200 bytes: 80 and 120.
        {hangul100, QString(40, QChar(u'가')), QString(60, QChar(u'가')), 80, 120},
        // 201 bytes: byte 80 falls inside a syllable, which opens the second message.
        {QStringLiteral("a") + hangul100, QStringLiteral("a") + QString(39, QChar(u'가')), QString(61, QChar(u'가')), 79,
         122},
        // Fits: the second is emptied.
        {QStringLiteral("짧은 문자"), QStringLiteral("짧은 문자"), QString(), 9, 0},
    };
    // The template is nothing but the token, so the expansion equals the remark and the byte
    // counts depend on it alone.
    dlg.TemplateEdit(0)->setPlainText(QStringLiteral("[적요]"));
    for (const Case& c : cases) {
        order.m_strRemark = c.remark;
        dlg.Button(2079)->click();
        EXPECT_EQ(dlg.PreviewEdit(0)->toPlainText(), c.first);
        EXPECT_EQ(dlg.PreviewEdit(1)->toPlainText(), c.second);
        EXPECT_EQ(dlg.PreviewCounter(0)->text(), QString::asprintf("총 :  %2d/80 Byte", c.firstBytes));
        EXPECT_EQ(dlg.PreviewCounter(1)->text(), QString::asprintf("총 :  %2d/80 Byte", c.secondBytes));
        // Whatever the split point, the two boxes together must give back the text with nothing
        // lost or repeated.
        EXPECT_EQ(dlg.PreviewEdit(0)->toPlainText() + dlg.PreviewEdit(1)->toPlainText(), c.remark);
    }
    // The preview changes nothing on the server.
    EXPECT_EQ(Stored(1000), QStringLiteral("<none>"));
}

TEST_F(Templates, ClosingTheEditorMakesTheDispatchWindowReadTheTemplatesAgain)
{
    const CObjOrder order = NewOrder(QStringLiteral("역삼동"));
    auto dlg = Open({order});
    ASSERT_EQ(dlg->SmsEdit()->toPlainText(), MakeOrderSummaryText(order));
    int runs = 0;
    // Takes the place of the modal loop, so the editor is driven from here while the dispatch
    // window waits for the result, as it would for a user.
    dlg->m_pfnRunModal = [&](QDialog& d) {
        ++runs;
        auto* editor = qobject_cast<CDlgSetBachaSms*>(&d);
        EXPECT_NE(editor, nullptr);
        // EXPECT_NE does not stop the lambda, and ASSERT_NE cannot be used in a function that
        // returns a value, so the null case needs its own way out.
        if (!editor)
            return int(QDialog::Rejected);
        EXPECT_EQ(editor->m_pOrder ? editor->m_pOrder->m_nOrderID : 0, order.m_nOrderID);
        // The editor is never shown here, so its opening steps have to be called by hand before
        // its boxes are used.
        editor->OnInitDialog();
        editor->TemplateEdit(0)->setPlainText(QStringLiteral("[출발동] 급배차"));
        editor->OnSave();
        // Rejected although a template was saved: the dispatch window has to read the templates
        // again whatever the editor returns.
        return int(QDialog::Rejected);
    };
    dlg->TemplateEditorButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dlg->SmsEdit()->toPlainText(), QStringLiteral("역삼동 급배차"));
    EXPECT_EQ(dlg->ByteLabel()->text(), Bytes(SmsByteLength(QStringLiteral("역삼동 급배차"))));
}

} // namespace

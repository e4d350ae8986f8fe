/*
 * Lets the operator write a notice, tick riders and send it to their devices or as SMS, and look
 * up sent notices with their receipts. The constructor only places the controls; the first show
 * adds the columns and loads companies, riders and phrases. The message lives in the edit, in
 * m_strMsg and, as the last text within the byte limit, in m_strLastMsg. Handlers read the
 * controls through DoDataExchange() before they use the members. Program-written text raises no
 * change signal, so whoever writes it updates the byte count afterwards. The rider grid has two
 * column layouts, chosen by the operator's company.
 */
#include "messaging/CDlgGongJI.h"

#include "controls/CRecordRiderGongji.h"
#include "controls/CRecordRiderGongjiDetail.h"
#include "controls/CRecordRiderGongjiList.h"
#include "controls/CheckIcon.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/RiderNoticeSms.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace {

// Dialog units of the window's font to pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// The check box is item 0 in both rider layouts, so OnClickRiders() needs no case for each.
constexpr int kCheckColumn = 0;

// For these companies the company box is locked and the riders come from the service instead of
// the document.
bool GroupCompany(int company) { return company == 516 || company == 599; }

} // namespace

// Places the controls and connects them, but loads nothing. The other methods find the controls by
// number, so a control they use has to be registered here.
CDlgGongJI::CDlgGongJI(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 공지"));
    setWindowFlag(Qt::Window);
    setModal(false);
    // Dlu() divides as integers and cuts the rest off: 720 by 431 units become 1080 by 700 pixels.
    resize(Dlu(0, 0, 720, 431).size());
    CPloverApp::PaintDialogBackground(this);

    // Names the widget after its number and enters it in m_controls, where the other methods look
    // it up.
    auto add = [this](QWidget* w, int id, QRect r) {
        w->setObjectName(QString::number(id));
        w->setGeometry(r);
        m_controls.insert(id, w);
        return w;
    };
    // A label with the number 0 is plain text that nothing looks up, so it is not registered.
    auto label = [this](const QString& text, QRect r, int id = 0) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        if (id) {
            l->setObjectName(QString::number(id));
            m_controls.insert(id, l);
        }
        return l;
    };
    auto button = [this, &add](int id, const QString& text, QRect r) {
        auto* b = new QPushButton(text, this);
        // Keeps a focused button from becoming the default one in place of the PDA button, which
        // is made the default below.
        b->setAutoDefault(false);
        add(b, id, r);
        return b;
    };

    // Sending.
    (new QGroupBox(QStringLiteral("공지 발송"), this))->setGeometry(Dlu(5, 3, 350, 180));
    m_msg = new QPlainTextEdit(this);
    add(m_msg, IDC_MSG, Dlu(12, 15, 336, 88));
    connect(m_msg, &QPlainTextEdit::textChanged, this, [this] { UpdateByteCount(); });
    auto* bytes = label(QStringLiteral("0/256 Byte"), Dlu(248, 106, 100, 10), IDC_BYTES);
    bytes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("※ SMS 발송은 최대 80Byte까지 발송됩니다. 이후 데이터는 삭제되어 발송됩니다."),
          Dlu(12, 118, 336, 10));
    label(QStringLiteral("저장문구"), Dlu(12, 134, 36, 10));
    auto* phrases = new QComboBox(this);
    add(phrases, IDC_PHRASES, Dlu(50, 132, 298, 12));
    // activated comes only from the operator's own choice, also when the same phrase is chosen
    // again, and not when LoadPhrases() resets the box.
    connect(phrases, &QComboBox::activated, this, [this] { OnPhrasePicked(); });
    label(QStringLiteral("중요도"), Dlu(12, 148, 30, 10), IDC_IMPORTANCE_LABEL);
    auto* importance = new QComboBox(this);
    importance->addItems({QStringLiteral("상"), QStringLiteral("중"), QStringLiteral("하")});
    add(importance, IDC_IMPORTANCE, Dlu(44, 146, 40, 12));
    label(QStringLiteral("유효시기"), Dlu(90, 148, 34, 10), IDC_VALIDITY_LABEL);
    add(new QLineEdit(QStringLiteral("30"), this), IDC_VALIDITY, Dlu(126, 146, 30, 12));
    auto* unit = new QComboBox(this);
    unit->addItems({QStringLiteral("분"), QStringLiteral("시간"), QStringLiteral("일"), QStringLiteral("개월"),
                    QStringLiteral("년")});
    add(unit, IDC_VALIDITY_UNIT, Dlu(158, 146, 40, 12));
    auto* pda = button(IDC_SEND_PDA, QStringLiteral("PDA 발송"), Dlu(12, 163, 78, 15));
    pda->setDefault(true);
    connect(pda, &QPushButton::clicked, this, [this] { OnSendPda(); });
    auto* sms = button(IDC_SEND_SMS, QStringLiteral("SMS 발송"), Dlu(96, 163, 78, 15));
    connect(sms, &QPushButton::clicked, this, [this] { OnSendSms(); });
    connect(button(IDC_SAVE_PHRASE, QStringLiteral("문구 저장"), Dlu(186, 163, 78, 15)), &QPushButton::clicked, this,
            [this] { OnSavePhrase(); });
    connect(button(IDC_DELETE_PHRASE, QStringLiteral("문구 삭제"), Dlu(270, 163, 78, 15)), &QPushButton::clicked,
            this, [this] { OnDeletePhrase(); });

    // Riders.
    (new QGroupBox(QStringLiteral("기사목록"), this))->setGeometry(Dlu(5, 186, 350, 240));
    auto* company = new QComboBox(this);
    company->setEditable(true);
    add(company, IDC_COMPANY, Dlu(12, 198, 100, 12));
    // currentIndexChanged also comes when the program changes the box, which is why
    // FillCompanies() blocks its signals.
    connect(company, &QComboBox::currentIndexChanged, this, [this] { OnCompanyChanged(); });
    auto* all = new QCheckBox(QStringLiteral("전체선택"), this);
    add(all, IDC_ALL, Dlu(118, 199, 50, 10));
    // clicked is not raised by setChecked(). Code that clears this box and wants the riders' ticks
    // cleared too has to call OnCheckAll() itself.
    connect(all, &QCheckBox::clicked, this, [this] { OnCheckAll(); });
    label(QStringLiteral("기사검색"), Dlu(176, 200, 34, 10));
    auto* search = new QLineEdit(this);
    add(search, IDC_SEARCH, Dlu(212, 198, 136, 12));
    connect(search, &QLineEdit::textChanged, this, [this] { OnSearchChanged(); });
    m_riders = new CReportControl(this);
    add(m_riders, IDC_RIDERS, Dlu(12, 214, 336, 206));
    // The order of the riders is set by the two load methods and not by the operator.
    m_riders->SetSortOnHeaderClick(false);
    // The unticked image is at position 0 and the ticked one at 1.
    m_icons = {CheckIcon(false), CheckIcon(true)};
    m_riders->GetModel()->SetImageList(&m_icons);
    connect(m_riders, &CReportControl::rowClicked, this,
            [this](CReportRecord* r, CReportColumn* c) { OnClickRiders(r, c); });

    // Sent notices and receipts.
    (new QGroupBox(QStringLiteral("전송 목록 조회"), this))->setGeometry(Dlu(360, 3, 355, 240));
    const QDate today = QDate::currentDate();
    auto* from = LocalTimeEdit(new QDateEdit(today, this));
    from->setCalendarPopup(true);
    add(from, IDC_FROM, Dlu(367, 15, 70, 12));
    label(QStringLiteral("~"), Dlu(440, 17, 8, 10));
    auto* to = LocalTimeEdit(new QDateEdit(today, this));
    to->setCalendarPopup(true);
    add(to, IDC_TO, Dlu(450, 15, 70, 12));
    connect(button(IDC_QUERY, QStringLiteral("조 회"), Dlu(526, 14, 50, 14)), &QPushButton::clicked, this,
            [this] { OnQuerySent(); });
    button(IDC_VALID_QUERY, QStringLiteral("유효 메세지 조회"), Dlu(580, 14, 80, 14));
    m_sent = new CReportControl(this);
    add(m_sent, IDC_SENT, Dlu(367, 32, 341, 206));
    connect(m_sent, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnClickSent(r); });
    (new QGroupBox(QStringLiteral("기사 수신 목록"), this))->setGeometry(Dlu(360, 246, 355, 180));
    m_receipts = new CReportControl(this);
    add(m_receipts, IDC_RECEIPTS, Dlu(367, 258, 341, 162));
}

// m_icons is destroyed before the base class deletes the child grid, so the model has to drop its
// pointer to the list first.
CDlgGongJI::~CDlgGongJI()
{
    m_riders->GetModel()->SetImageList(nullptr);
}

CReportControl* CDlgGongJI::Grid(int id) const
{
    return qobject_cast<CReportControl*>(Control(id));
}

// The cast gives null for a control of another kind, and the callers here use the result
// unchecked, so the number has to be that of a combo box.
QComboBox* CDlgGongJI::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

// The data is loaded at the first show only. Later shows keep the message, the ticks and the lists
// as they were.
void CDlgGongJI::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// The callback, if set, runs while the window is still open. The remembered message is dropped
// here, but the text in the edit is not touched.
void CDlgGongJI::closeEvent(QCloseEvent* event)
{
    if (m_fnClosed)
        m_fnClosed();
    m_strLastMsg.clear();
    QDialog::closeEvent(event);
}

// Collects the ticked riders with key and phone and leaves the checks, the dialog and the message
// boxes to SendRiderNoticeSms(). An empty selection is passed on too, so the answer to it comes
// from there.
void CDlgGongJI::OnSendSms()
{
    DoDataExchange(true);
    std::vector<CMessagingService::tagSmsRider> riders;
    for (const CRecordRiderGongji* row : ShownRiders())
        if (row->m_bChecked)
            riders.push_back({row->m_nRiderKey, QString(), row->m_strPhone});
    // The balance and the price are the frame's; without a frame there is no balance.
    auto* frame = qobject_cast<CMainFrame*>(parentWidget());
    // The refresh runs inside this call, after a successful send, and does nothing when the parent
    // is not the main frame.
    SendRiderNoticeSms(m_app, this, riders, m_strMsg, frame ? frame->m_dChargeBalance : 0,
                       frame ? frame->m_fSmsPrice : 0, [frame] {
                           if (frame)
                               frame->RefreshChargeBalance();
                       });
}

// The companies are filled in first because LoadDocumentRiders() reads the chosen one from the
// box. The flag set at the top keeps showEvent() from running this again.
void CDlgGongJI::OnInitDialog()
{
    m_bInitialised = true;
    FillCompanies();
    QComboBox* company = Combo(IDC_COMPANY);
    const int code = m_app.m_nCompanyCode;
    if (GroupCompany(code)) {
        company->setEnabled(false);
        LoadGroupRiders();
    } else {
        company->setEnabled(true);
        // This company starts with the group's riders but may choose: picking a company shows that
        // company's riders from the document, and going back to the first entry brings the group
        // back, as OnCompanyChanged() does it.
        if (code == 2015)
            LoadGroupRiders();
        else
            LoadDocumentRiders();
    }

    m_sent->GetModel()->RemoveAllColumns();
    const struct {
        const char* caption;
        int width;
    } sent[] = {{"번호", 30}, {"중요도", 35}, {"건수", 35}, {"발송일시", 80}, {"만료일시", 80}, {"발송자", 60}, {"내용", 280}};
    // The 7 is the length of the table above, and the position there is the item index in the
    // record. A new column needs both changed.
    for (int i = 0; i < 7; ++i)
        m_sent->AddColumn(new CReportColumn(i, QString::fromUtf8(sent[i].caption), sent[i].width, false));
    m_receipts->GetModel()->RemoveAllColumns();
    m_receipts->AddColumn(new CReportColumn(0, QStringLiteral("기사명"), 90, false));
    m_receipts->AddColumn(new CReportColumn(1, QStringLiteral("읽음"), 40, false));
    m_receipts->AddColumn(new CReportColumn(2, QStringLiteral("수신시간"), 80, false));
    m_sent->Populate();
    m_receipts->Populate();

    Combo(IDC_IMPORTANCE)->setCurrentIndex(0);
    Combo(IDC_VALIDITY_UNIT)->setCurrentIndex(0);
    LoadPhrases();
    // The notice always goes with importance 상 and 30 분.
    for (int id : {int(IDC_IMPORTANCE_LABEL), int(IDC_VALIDITY_LABEL), int(IDC_IMPORTANCE), int(IDC_VALIDITY),
                   int(IDC_VALIDITY_UNIT)})
        Control(id)->hide();
}

// True copies the controls into the members, false the members into the controls. The importance
// and validity controls are hidden but still read here, so the values a notice is sent with come
// from them and they cannot simply be removed.
void CDlgGongJI::DoDataExchange(bool save)
{
    auto* validity = qobject_cast<QLineEdit*>(Control(IDC_VALIDITY));
    if (save) {
        m_strMsg = m_msg->toPlainText();
        // A box without a current entry gives -1, which is taken as the first entry.
        m_nImportance = std::max(0, Combo(IDC_IMPORTANCE)->currentIndex());
        // A text that is not a number gives 0.
        m_nValidity = validity->text().toInt();
        m_nValidityUnit = std::max(0, Combo(IDC_VALIDITY_UNIT)->currentIndex());
        return;
    }
    WriteMessage(m_strMsg);
    Combo(IDC_IMPORTANCE)->setCurrentIndex(m_nImportance);
    validity->setText(QString::number(m_nValidity));
    Combo(IDC_VALIDITY_UNIT)->setCurrentIndex(m_nValidityUnit);
}

// Puts a text into the edit without running UpdateByteCount(), which itself calls this to take
// back a text that is too long. An equal text is left alone, so the cursor stays where the
// operator has it.
void CDlgGongJI::WriteMessage(const QString& text)
{
    if (m_msg->toPlainText() == text)
        return;
    // A text the program writes is not a change the operator made.
    const QSignalBlocker block(m_msg);
    m_msg->setPlainText(text);
    // setPlainText() leaves the cursor at the start; typing should go on at the end.
    m_msg->moveCursor(QTextCursor::End);
}

// The count has to be asked for, as the write raises no signal. A text over the limit is therefore
// refused with the message, and the last accepted one comes back.
void CDlgGongJI::SetMessageText(const QString& text)
{
    WriteMessage(text);
    UpdateByteCount();
}

// Each entry carries its company number as data, with 0 for all companies. Without a document only
// that first entry is there.
void CDlgGongJI::FillCompanies()
{
    QComboBox* combo = Combo(IDC_COMPANY);
    // The first entry added to an empty box becomes the current one; unblocked, that would already
    // run OnCompanyChanged() and load riders.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QStringLiteral("전체회사"), 0);
    if (const CPloverDoc* doc = m_app.m_pDoc) {
        for (const CObjCompany* c : doc->m_arrOurCompany)
            if (c)
                combo->addItem(c->m_strName, c->m_nCompanyID);
    }
    combo->setCurrentIndex(0);
}

// Rebuilds the grid from the document's riders for the company chosen in the box, sorted by 사번.
// The columns are rebuilt each time because the grid may hold the group layout, which has one
// more.
void CDlgGongJI::LoadDocumentRiders()
{
    m_bGroupLayout = false;
    CReportModel* model = m_riders->GetModel();
    model->RemoveAllRecords();
    model->RemoveAllColumns();
    auto* check = new CReportColumn(kCheckColumn, QStringLiteral("체크"), 18, false, 1, false);
    m_riders->AddColumn(check);
    auto* number = m_riders->AddColumn(new CReportColumn(1, QStringLiteral("사번"), 35, false));
    m_riders->AddColumn(new CReportColumn(2, QStringLiteral("기사명"), 90, false));
    m_riders->AddColumn(new CReportColumn(3, QStringLiteral("상태"), 40, false));
    model->SetSortColumn(number, true);
    const int company = Combo(IDC_COMPANY)->currentData().toInt();
    if (const CPloverDoc* doc = m_app.m_pDoc) {
        for (const auto& [id, rider] : doc->m_mapPaneRider) {
            // With company 0 all riders pass; with company 7 only those whose own company is 7.
            if (!rider || (company != 0 && rider->m_nCompanyID != company))
                continue;
            m_riders->AddRecord(new CRecordRiderGongji(rider.get()));
        }
    }
    m_riders->Populate();
}

// Rebuilds the grid from the service's riders of the operator's group, with the company name as an
// extra column and as the sort key. The company box is not looked at. If the request fails, the
// columns stand over an empty list.
void CDlgGongJI::LoadGroupRiders()
{
    m_bGroupLayout = true;
    CReportModel* model = m_riders->GetModel();
    model->RemoveAllColumns();
    m_riders->AddColumn(new CReportColumn(kCheckColumn, QStringLiteral("체크"), 18, false, 1, false));
    auto* company = m_riders->AddColumn(new CReportColumn(1, QStringLiteral("회사명"), 40, false));
    m_riders->AddColumn(new CReportColumn(2, QStringLiteral("사번"), 35, false));
    m_riders->AddColumn(new CReportColumn(3, QStringLiteral("기사명"), 90, false));
    m_riders->AddColumn(new CReportColumn(4, QStringLiteral("상태"), 40, false));
    model->SetSortColumn(company, true);
    model->RemoveAllRecords();
    const auto rows = CMessagingService(m_app).GroupRiders(m_app.m_company.m_nGroupCode);
    if (rows)
        for (const CMessagingService::tagGroupRider& r : *rows)
            m_riders->AddRecord(new CRecordRiderGongji(r.nRiderKey, r.strName, r.nRiderNo, r.nConnected, r.strCompany));
    m_riders->Populate();
}

// Refills the saved phrases, each with its number as data for OnDeletePhrase(). The first entry is
// only a prompt with the number 0, and it is all that is left when the request fails.
void CDlgGongJI::LoadPhrases()
{
    QComboBox* combo = Combo(IDC_PHRASES);
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QStringLiteral("선택"), 0);
    const auto rows = CMessagingService(m_app).NoticePhrases(m_app.m_nCompanyCode);
    if (rows)
        for (const CMessagingService::tagSavedMsg& p : *rows)
            combo->addItem(p.strText, p.nId);
    combo->setCurrentIndex(0);
}

// Counts the message's bytes and keeps the text as the one to fall back to while it is within
// kMaxBytes; a text of exactly that size still passes. A longer one brings a message box and is
// replaced by the last text that passed, so one key too many loses only that change.
void CDlgGongJI::UpdateByteCount()
{
    DoDataExchange(true);
    auto* counter = qobject_cast<QLabel*>(Control(IDC_BYTES));
    const int bytes = CMessagingService::NoticeBytes(m_strMsg);
    if (bytes <= kMaxBytes) {
        counter->setText(QStringLiteral("%1/256 Byte").arg(bytes));
        m_strLastMsg = m_strMsg;
        return;
    }
    AfxMessageBox(QStringLiteral("256Byte 이상 전송할 수 없습니다."));
    counter->setText(QStringLiteral("256/256 Byte"));
    // m_strMsg still holds the refused text after this. Saving and both sends read the edit again
    // before they use it.
    WriteMessage(m_strLastMsg);
    m_msg->setFocus();
}

// Goes through the model's rows and not its records; both sends and the select-all box work on
// this list. The pointers are for use at once, as the next load removes the records.
QVector<CRecordRiderGongji*> CDlgGongJI::ShownRiders() const
{
    QVector<CRecordRiderGongji*> rows;
    const CReportModel* model = m_riders->GetModel();
    for (int i = 0; i < model->GetRowCount(); ++i)
        if (auto* row = dynamic_cast<CRecordRiderGongji*>(model->GetRow(i)->GetRecord()))
            rows.push_back(row);
    return rows;
}

// Only a click in the check column changes a tick; a click on the rider's name or number does
// nothing.
void CDlgGongJI::OnClickRiders(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordRiderGongji*>(record);
    if (!row || !column || column->GetItemIndex() != kCheckColumn)
        return;
    row->SetChecked(!row->m_bChecked);
    // A redraw is enough, since a tick changes neither the rows nor their order.
    m_riders->RedrawControl();
}

void CDlgGongJI::OnCheckAll()
{
    const bool on = qobject_cast<QCheckBox*>(Control(IDC_ALL))->isChecked();
    for (CRecordRiderGongji* row : ShownRiders())
        row->SetChecked(on);
    m_riders->RedrawControl();
}

// The select-all box is cleared without OnCheckAll(), as the riders it stood for are replaced by
// new records right after.
void CDlgGongJI::OnCompanyChanged()
{
    auto* all = qobject_cast<QCheckBox*>(Control(IDC_ALL));
    if (all->isChecked())
        all->setChecked(false);
    if (m_app.m_nCompanyCode == 2015 && Combo(IDC_COMPANY)->currentIndex() == 0)
        LoadGroupRiders();
    else
        LoadDocumentRiders();
}

// When select-all was on, the ticks are taken back before the new filter is set, while the rows
// they were given to are still listed. The box is cleared first because OnCheckAll() reads its
// state from it. Ticks set one by one stay.
void CDlgGongJI::OnSearchChanged()
{
    auto* all = qobject_cast<QCheckBox*>(Control(IDC_ALL));
    if (all->isChecked()) {
        all->setChecked(false);
        OnCheckAll();
    }
    m_riders->SetFilterText(qobject_cast<QLineEdit*>(Control(IDC_SEARCH))->text());
    m_riders->Populate();
}

void CDlgGongJI::OnPhrasePicked()
{
    QComboBox* combo = Combo(IDC_PHRASES);
    // The prompt at position 0 is not a phrase and leaves the message as it is.
    if (combo->currentIndex() > 0) {
        m_strMsg = combo->currentText();
        DoDataExchange(false);
    }
    // The phrase was written without a signal, so the count and the length check are run here.
    UpdateByteCount();
}

// Saves the current message as a phrase. On failure the message stays for another try; on success
// it is cleared, and the phrases are read again so that the box offers the new one with its
// number.
void CDlgGongJI::OnSavePhrase()
{
    DoDataExchange(true);
    const CResult<int> r = CMessagingService(m_app).SaveNoticePhrase(m_app.m_nCompanyCode, m_strMsg);
    if (!r) {
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message());
        return;
    }
    AfxMessageBox(QStringLiteral("저장하였습니다"), MB_ICONWARNING);
    m_strMsg.clear();
    DoDataExchange(false);
    LoadPhrases();
    UpdateByteCount();
}

// Deletes by the number stored with the current entry, which is 0 while the prompt is chosen. A
// success also empties the message, whether or not it came from that phrase.
void CDlgGongJI::OnDeletePhrase()
{
    const int phrase = Combo(IDC_PHRASES)->currentData().toInt();
    const CResult<int> r = CMessagingService(m_app).DeleteNoticePhrase(m_app.m_nCompanyCode, phrase);
    if (!r) {
        AfxMessageBox(r.Message());
        return;
    }
    m_strMsg.clear();
    DoDataExchange(false);
    LoadPhrases();
    UpdateByteCount();
}

// Sends to the riders' keys and not their phones. Importance and validity come from the hidden
// controls, and the count in the closing message is the one the service returns.
void CDlgGongJI::OnSendPda()
{
    DoDataExchange(true);
    std::vector<int> riders;
    for (const CRecordRiderGongji* row : ShownRiders())
        if (row->m_bChecked)
            riders.push_back(row->m_nRiderKey);
    // The check is made here, before the service is called.
    if (riders.empty()) {
        AfxMessageBox(QStringLiteral("기사를 선택해 주세요"));
        return;
    }
    CMessagingService::tagRiderNotice notice;
    notice.nImportance = m_nImportance;
    notice.nValidity = m_nValidity;
    notice.nValidityUnit = m_nValidityUnit;
    notice.strText = m_strMsg;
    notice.strSender = m_app.m_strUserName;
    const CResult<int> r = CMessagingService(m_app).SendRiderNotice(m_app.m_nCompanyCode,
                                                                   m_app.m_company.m_nCenterCode, notice, riders);
    if (!r) {
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message());
        return;
    }
    AfxMessageBox(QStringLiteral("%1 건이 발송되었습니다.").arg(r.Value()));
}

// The list is emptied before the request, so a failed query shows no rows rather than those of an
// earlier period.
void CDlgGongJI::OnQuerySent()
{
    m_sent->GetModel()->RemoveAllRecords();
    const QDate from = qobject_cast<QDateEdit*>(Control(IDC_FROM))->date();
    const QDate to = qobject_cast<QDateEdit*>(Control(IDC_TO))->date();
    const auto rows = CMessagingService(m_app).SentNotices(m_app.m_nCompanyCode, from, to);
    if (rows)
        for (const CMessagingService::tagSentNotice& n : *rows)
            m_sent->AddRecord(new CRecordRiderGongjiList(n.nNoticeID, n.nImportance, n.nCount, n.dtSent, n.dtExpiry,
                                                         n.strSender, n.strText));
    m_sent->Populate();
}

// Loads the receipts of the clicked notice by its number, with a new request at each click, so a
// second click on the same notice shows who has read it since. A record of another kind leaves the
// receipts as they are.
void CDlgGongJI::OnClickSent(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordRiderGongjiList*>(record);
    if (!row)
        return;
    m_receipts->GetModel()->RemoveAllRecords();
    const auto rows = CMessagingService(m_app).NoticeReceipts(row->m_nNoticeID);
    if (rows)
        for (const CMessagingService::tagNoticeReceipt& r : *rows)
            m_receipts->AddRecord(new CRecordRiderGongjiDetail(r.nRiderNo, r.strName, r.nRead, r.dtReceived));
    m_receipts->Populate();
}

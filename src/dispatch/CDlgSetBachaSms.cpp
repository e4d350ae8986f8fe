/*
 * Edits the company's four SMS templates and previews the chosen one for a single order. The
 * constructor only builds the widgets; the first show runs OnInitDialog, which makes the symbol
 * cells and fetches the templates. From then on m_strTemplate mirrors the boxes: textChanged
 * copies a box into it and recounts, while ReadControls and WriteControls move the whole state in
 * either direction. Tokens and symbols both go through InsertIntoChosen, so they take the same
 * path as typing. Saving and previewing read the controls first and act on the template chosen by
 * the radio buttons.
 */
#include "dispatch/CDlgSetBachaSms.h"

#include "controls/CCellChar.h"
#include "core/CPloverApp.h"
#include "dispatch/DispatchTemplate.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"
#include "platform/ClientLook.h"
#include "platform/ColorRef.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CDispatchService.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {

// Dialog units of the dialog's font as pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// One macro button: nID becomes its object name, token is the text it inserts, and x and y are
// dialog units. Width and height are the same for the whole table and are set in BuildControls.
struct tagTokenButton {
    int nID;
    const char* caption;
    const char* token;
    int x, y;
};
// A caption may differ from its token: "왕복여부" inserts "[왕복]". The token stays in the template as
// typed text and is replaced only when the template is expanded for an order.
const tagTokenButton kTokenButtons[] = {
    {2127, "회사명", "[회사명]", 12, 152},         {2128, "출발동", "[출발동]", 12, 170},
    {2129, "도착동", "[도착동]", 12, 188},         {2131, "요금", "[요금]", 12, 206},
    {499, "왕복여부", "[왕복]", 12, 224},          {2133, "결제방식", "[결제]", 12, 242},
    {2138, "출발지 상호", "[S상호]", 85, 152},     {2135, "출발지 부서명", "[S부서]", 85, 170},
    {2136, "출발지 담당자", "[S담당자]", 85, 188}, {2137, "출발지 전화", "[S전화]", 85, 206},
    {2139, "출발지 약도", "[S약도]", 85, 224},     {2140, "도착지 상호", "[D상호]", 160, 152},
    {2142, "도착지 부서명", "[D부서]", 160, 170},  {2143, "도착지 담당자", "[D담당자]", 160, 188},
    {2144, "도착지 전화", "[D전화]", 160, 206},    {2145, "도착지 약도", "[D약도]", 160, 224},
    {2148, "주문 부서명", "[O부서]", 233, 152},    {2149, "주문 담당자", "[O담당자]", 233, 170},
    {2150, "주문 전화", "[O전화]", 233, 188},      {2132, "메모", "[O메모]", 233, 206},
    {2134, "적요", "[적요]", 233, 224},
};

// These three tables are indexed by template, 0 to 3. The ids do not all run on (the fourth radio
// is 2130, the fourth counter 1170), so look them up rather than adding the index to the first.
const int kTemplateIDs[4] = {2057, 2058, 2059, 2060};
const int kRadioIDs[4] = {2124, 2125, 2126, 2130};
const int kCounterIDs[4] = {1165, 1166, 1167, 1170};
// The boxes' backgrounds (COLORREF 0x00BBGGRR).
const COLORREF kTemplateColors[4] = {RGB(250, 228, 228), RGB(228, 250, 228), RGB(228, 228, 250),
                                     RGB(250, 228, 228)};

// The raw template has no limit in its label, because expanding the tokens changes the length.
QString TemplateCountText(int bytes) { return QString::asprintf("총 :   %2d Byte", bytes); }
// The 80 here is literal text and has to change together with kMessageBytes.
QString PreviewCountText(int bytes) { return QString::asprintf("총 :  %2d/80 Byte", bytes); }

// textCursor() returns a copy, so the moved cursor has to be set back on the box.
void MoveCaretToEnd(QPlainTextEdit* edit)
{
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    edit->setTextCursor(c);
}

// setPlainText moves the caret to the start, drops the undo history and fires textChanged, so it
// is skipped when the text is already the same. Text that differs does lose the caret position.
void SetTextKeepingCaret(QPlainTextEdit* edit, const QString& text)
{
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}

} // namespace

// CreateSymbolCells reads exactly kCellCount characters by index, so the string must hold at least
// 70 UTF-16 units: 65 symbols and five spaces that fill the last cells.
QString CDlgSetBachaSms::SymbolChars()
{
    return QStringLiteral("☆★○●◎◇◆□■△▲▽▼→←↑↓↔◁◀▷▶♤♠♡♥※♧♣⊙◈▣◐◑▒♨▤▥▨▧▦▩☏☎¶☜☞†‡↕↗↙↖↘♩♪♬㈜㏇™℡㏂㏘㉢㉩"
                          "     ");
}

// Nothing is loaded here, because openers set m_pOrder and m_nTemplate after construction.
CDlgSetBachaSms::CDlgSetBachaSms(CPloverDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_app(doc.App())
{
    setWindowTitle(QStringLiteral("배차문자 설정"));
    BuildControls();
}

CDlgSetBachaSms::~CDlgSetBachaSms() = default;

void CDlgSetBachaSms::BuildControls()
{
    setFixedSize(Dlu(0, 0, 636, 267).size());
    QPalette back = palette();
    back.setColor(QPalette::Window, m_app.m_clrBack);
    setPalette(back);
    setAutoFillBackground(true);

    // Returns the widget so that a group box can be placed and lowered in one statement.
    auto place = [](QWidget* w, const QRect& r) {
        w->setGeometry(r);
        return w;
    };
    place(new QLabel(QStringLiteral("※ 메크로 사용시 실제 발송문구의 길이와 차이가 있습니다."), this), Dlu(3, 3, 300, 8));
    place(new QLabel(QStringLiteral("구분"), this), Dlu(7, 17, 30, 10));

    // The template font: "굴림" 14 pixels bold, the client's Korean font where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("굴림"), ClientLook::FontFamily()});
    font.setPixelSize(14);
    font.setBold(true);

    // The button ids are the template indexes, so checkedId() can be used directly as m_nTemplate.
    m_pRadio = new QButtonGroup(this);
    const int radioX[4] = {46, 108, 170, 232};
    const int boxX[4] = {7, 117, 227, 337};
    const int boxY[4] = {47, 47, 47, 46};
    const int countX[4] = {24, 138, 245, 355};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QStringLiteral("배차문자%1").arg(i + 1);
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(QString::number(kRadioIDs[i]));
        place(radio, Dlu(radioX[i], 19, 52, 10));
        m_pRadio->addButton(radio, i);

        // The frame is a sibling of the controls inside it, not their parent, so it is lowered to
        // stay behind them. It starts 3 units left of and 11 above the text box.
        place(new QGroupBox(caption, this), Dlu(boxX[i] - 3, boxY[i] - 11, 106, 95))->lower();
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QString::number(kTemplateIDs[i]));
        place(edit, Dlu(boxX[i], boxY[i], 100, 81));
        edit->setFont(font);
        QPalette pal = edit->palette();
        // Three of the four boxes are disabled at a time; without the Disabled group they would
        // lose their colour.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setColor(g, QPalette::Base, ColorFromColorref(kTemplateColors[i]));
        edit->setPalette(pal);
        edit->setEnabled(i == 0);
        m_pTemplateEdit[size_t(i)] = edit;

        auto* count = new QLabel(TemplateCountText(0), this);
        count->setObjectName(QString::number(kCounterIDs[i]));
        place(count, Dlu(countX[i], 129, 60, 8));
        m_pTemplateCount[size_t(i)] = count;
        connect(edit, &QPlainTextEdit::textChanged, this, [this, i] { OnTemplateChange(i); });
    }
    // idClicked comes from user clicks only, not from setChecked, which is why LoadTemplates calls
    // OnTemplateRadio itself.
    connect(m_pRadio, &QButtonGroup::idClicked, this, [this](int index) { OnTemplateRadio(index); });

    place(new QGroupBox(QStringLiteral("미리보기"), this), Dlu(444, 36, 189, 104))->lower();
    const int previewX[2] = {448, 540};
    const int previewCountX[2] = {468, 558};
    const int previewIDs[2] = {2122, 2123};
    const int previewCountIDs[2] = {1168, 1169};
    for (int i = 0; i < 2; ++i) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QString::number(previewIDs[i]));
        edit->setReadOnly(true);
        place(edit, Dlu(previewX[i], 47, 88, 81));
        m_pPreviewEdit[size_t(i)] = edit;
        auto* count = new QLabel(PreviewCountText(0), this);
        count->setObjectName(QString::number(previewCountIDs[i]));
        place(count, Dlu(previewCountX[i], 129, 70, 8));
        m_pPreviewCount[size_t(i)] = count;
    }

    place(new QGroupBox(QStringLiteral("※ 메크로 사용"), this), Dlu(7, 142, 295, 122))->lower();
    place(new QGroupBox(QStringLiteral("※ 특수 문자"), this), Dlu(305, 142, 175, 122))->lower();
    for (const tagTokenButton& t : kTokenButtons) {
        auto* b = new QPushButton(QString::fromUtf8(t.caption), this);
        b->setObjectName(QString::number(t.nID));
        b->setAutoDefault(false);
        place(b, Dlu(t.x, t.y, 66, 16));
        const QString token = QString::fromUtf8(t.token);
        connect(b, &QPushButton::clicked, this, [this, token] { OnTokenButton(token); });
    }

    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QStringLiteral("462"));
    save->setAutoDefault(false);
    place(save, Dlu(489, 149, 135, 23));
    m_pPreview = new QPushButton(QStringLiteral("미리보기"), this);
    m_pPreview->setObjectName(QStringLiteral("2079"));
    m_pPreview->setAutoDefault(false);
    place(m_pPreview, Dlu(489, 176, 135, 23));
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    place(close, Dlu(489, 223, 135, 23));
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pPreview, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Finds push buttons by the numeric object name; null for an unknown id, and also for the radio
// buttons, which are another type.
QPushButton* CDlgSetBachaSms::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CDlgSetBachaSms::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

// The guard lets a caller run this before the dialog is shown; a second run would add another 70
// cells.
void CDlgSetBachaSms::OnInitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    // A preview needs an order to expand for. OnTokenButton also does nothing without one, while
    // symbols can still be inserted.
    if (!m_pOrder)
        m_pPreview->setEnabled(false);
    CreateSymbolCells();
    LoadTemplates();
}

// Ten cells to a row, in pixels rather than dialog units: cell 23 is named 10023 and sits in
// column 3 of row 2, both counted from 0.
void CDlgSetBachaSms::CreateSymbolCells()
{
    const QString chars = SymbolChars();
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new CCellChar(chars.at(i).unicode(), this);
        cell->setObjectName(QString::number(kFirstCell + i));
        // A child added while its parent is already being shown stays hidden unless it is shown
        // explicitly.
        cell->show();
        cell->move(465 + CCellChar::kSize * (i % 10), 247 + CCellChar::kSize * (i / 10));
    }
}

// When the call fails, the templates already held are displayed instead. m_nTemplate must be 0 to
// 3 here, since the radio button is used without a null check.
void CDlgSetBachaSms::LoadTemplates()
{
    const CResult<CDispatchService::SmsTemplates> r = CDispatchService(m_app).LoadSmsTemplates(m_app.m_nCompanyCode);
    if (r)
        m_strTemplate = r.Value();
    m_pRadio->button(m_nTemplate)->setChecked(true);
    OnTemplateRadio(m_nTemplate);
    WriteControls();
    // Each template is shown whole, counted as after typing.
    for (int i = 0; i < 4; ++i) {
        MoveCaretToEnd(m_pTemplateEdit[size_t(i)]);
        // Text that WriteControls found unchanged fired no textChanged, so its counter is written
        // here.
        WriteTemplateCount(i);
    }
}

void CDlgSetBachaSms::ReadControls()
{
    // checkedId() is -1 when no radio is checked, which becomes template 0.
    m_nTemplate = std::max(0, m_pRadio->checkedId());
    for (int i = 0; i < 4; ++i)
        m_strTemplate[size_t(i)] = m_pTemplateEdit[size_t(i)]->toPlainText();
    for (int i = 0; i < 2; ++i)
        m_strPreview[size_t(i)] = m_pPreviewEdit[size_t(i)]->toPlainText();
}

// Writing a box fires OnTemplateChange for that index only, which stores the same text back;
// entries not yet written are left untouched.
void CDlgSetBachaSms::WriteControls()
{
    if (QAbstractButton* b = m_pRadio->button(m_nTemplate))
        b->setChecked(true);
    for (int i = 0; i < 4; ++i)
        SetTextKeepingCaret(m_pTemplateEdit[size_t(i)], m_strTemplate[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        SetTextKeepingCaret(m_pPreviewEdit[size_t(i)], m_strPreview[size_t(i)]);
}

// Only the chosen box accepts typing, so the operator edits the template that saving and
// previewing use.
void CDlgSetBachaSms::OnTemplateRadio(int index)
{
    if (index < 0 || index > 3)
        return;
    m_nTemplate = index;
    for (int i = 0; i < 4; ++i)
        m_pTemplateEdit[size_t(i)]->setEnabled(i == index);
}

// ReadControls comes first so that m_nTemplate follows the checked radio. insertPlainText replaces
// any selection and fires textChanged, which updates the counter; the focus lets typing go on
// after the inserted text.
void CDlgSetBachaSms::InsertIntoChosen(const QString& text)
{
    ReadControls();
    QPlainTextEdit* edit = m_pTemplateEdit[size_t(m_nTemplate)];
    edit->setFocus();
    edit->insertPlainText(text);
}

void CDlgSetBachaSms::OnTokenButton(const QString& token)
{
    if (!m_pOrder)
        return;
    InsertIntoChosen(token);
}

int CDlgSetBachaSms::OnCharPicked(char16_t ch)
{
    InsertIntoChosen(QString(QChar(ch)));
    return 0;
}

// A picked symbol arrives as a custom event with the character in wParam. The type is checked
// before the cast, and the result is stored in the event for its sender to read.
bool CDlgSetBachaSms::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* m = static_cast<CWindowMessage*>(e);
        if (m->message == UM_CHAR_PICKED) {
            m->result = OnCharPicked(char16_t(m->wParam));
            return true;
        }
    }
    return QDialog::event(e);
}

// Counts bytes, not characters: "[요금]" is 6, two brackets of one byte and two Hangul syllables of
// two.
void CDlgSetBachaSms::WriteTemplateCount(int index)
{
    m_pTemplateCount[size_t(index)]->setText(TemplateCountText(SmsByteLength(m_strTemplate[size_t(index)])));
}

void CDlgSetBachaSms::OnTemplateChange(int index)
{
    m_strTemplate[size_t(index)] = m_pTemplateEdit[size_t(index)]->toPlainText();
    WriteTemplateCount(index);
}

// Stores only the chosen template; edits in the other boxes stay in the dialog until each is
// chosen and saved. The dialog remains open afterwards.
void CDlgSetBachaSms::OnSave()
{
    ReadControls();
    const CResult<int> r =
        CDispatchService(m_app).SaveSmsTemplate(m_app.m_nCompanyCode, m_strTemplate[size_t(m_nTemplate)], m_nTemplate);
    if (!r && !r.Message().isEmpty())
        ShowMessageBox(r.Message(), QStringLiteral("배차문자 설정"), MB_ICONSTOP);
    WriteControls();
}

// Works on the text as it stands in the box, saved or not. m_strPreview[0] first holds the raw
// template and is then replaced by the expanded text.
void CDlgSetBachaSms::OnPreview()
{
    if (!m_pOrder)
        return;
    ReadControls();
    m_strPreview[0] = m_strTemplate[size_t(m_nTemplate)];
    const QString text = ExpandDispatchTemplate(m_strPreview[0], *m_pOrder, m_doc);
    int first = 0;
    int second = 0;
    // Exactly 80 bytes still fit one message. With 79 ASCII characters and one Hangul syllable, 81
    // bytes in all, the first part gets 79 and the second 2.
    if (SmsByteLength(text) > kMessageBytes) {
        // Split between whole characters: a double-byte character that
        // would straddle byte 80 opens the second message.
        m_strPreview[0] = LeftBytes(text, kMessageBytes);
        // Continues at the character count of the first part, not at its bytes. The whole rest
        // goes here, so 200 single-byte characters count as 80 and 120.
        m_strPreview[1] = text.mid(m_strPreview[0].size());
        first = SmsByteLength(m_strPreview[0]);
        second = SmsByteLength(m_strPreview[1]);
    } else {
        m_strPreview[0] = text;
        // Removes the second part left by an earlier, longer preview.
        m_strPreview[1].clear();
        first = SmsByteLength(text);
    }
    m_pPreviewCount[0]->setText(PreviewCountText(first));
    m_pPreviewCount[1]->setText(PreviewCountText(second));
    WriteControls();
    for (QPlainTextEdit* edit : m_pPreviewEdit)
        MoveCaretToEnd(edit);
}

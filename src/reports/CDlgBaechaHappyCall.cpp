/*
 * The edit box and the grid are two separate inputs: adding and changing work on the box, while
 * marking and deleting work on the selected grid row. A double click links the two by copying a
 * row's text into the box and keeping its id in m_nEditID for OnChange. Server access goes through
 * CMessagingService, and after a write LoadHappyCalls rebuilds the grid, so rows are not patched
 * in place. Code that fills the box itself blocks its signals and sets the counter by hand,
 * because OnChangeText does not run then. OnInitDialog has to be called after construction to
 * create the columns and load the rows.
 */
#include "reports/CDlgBaechaHappyCall.h"

#include "controls/ReportGridFrame.h"
#include "core/CPloverApp.h"
#include "core/CodePage.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/ClientLook.h"
#include "reports/CRecordBaechaHappyCall.h"
#include "services/CMessagingService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// Auto-default is turned off because a focused auto-default button would press itself on Enter.
// With it off, the key travels up to keyPressEvent of the dialog, which swallows it. The object
// name is the control id in decimal.
QPushButton* Button(QWidget* parent, int id, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The kind images: 0 the dispatch text, 1 the completion text, 2 unused,
// 3 a text not in use.
QImage KindImage(int index)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted or
    // returned.
    img.fill(Qt::transparent);
    // The empty image still takes its place in the list; without it image 3 would move to index 2
    // and no longer match its kind.
    if (index == 2)
        return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 3) {
        p.setPen(QPen(QColor(150, 150, 150), 2));
        p.drawLine(QPointF(4, 8), QPointF(12, 8));
        return img;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(index == 0 ? QColor(40, 110, 210) : QColor(30, 150, 60));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont f = ClientLook::Font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, index == 0 ? QStringLiteral("배") : QStringLiteral("완"));
    return img;
}
} // namespace

CDlgBaechaHappyCall::CDlgBaechaHappyCall(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("고객 배차 해피콜 설정"));
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(237, 247, 254));
    setPalette(back);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("※ 80자까지 입력해주세요"), this));
    m_editText = new QPlainTextEdit(this);
    m_editText->setObjectName(QString::number(IDC_TEXT));
    QPalette pink = m_editText->palette();
    pink.setColor(QPalette::Base, QColor(250, 228, 228));
    m_editText->setPalette(pink);
    m_editText->setFixedHeight(90);
    column->addWidget(m_editText);
    m_labelCount = new QLabel(QStringLiteral("총 :    0/80 Byte"), this);
    m_labelCount->setObjectName(QString::number(IDC_COUNT));
    column->addWidget(m_labelCount);

    auto* row = new QHBoxLayout;
    QPushButton* change = Button(this, IDC_CHANGE, "수정");
    QPushButton* add = Button(this, IDC_ADD, "추가");
    QPushButton* dispatch = Button(this, IDC_DISPATCH, "배차해피콜 설정");
    QPushButton* complete = Button(this, IDC_COMPLETE, "완료해피콜 설정");
    QPushButton* remove = Button(this, IDC_DELETE, "삭제");
    QPushButton* close = Button(this, 2, "닫기");
    for (QPushButton* b : {change, add, dispatch, complete, remove, close})
        row->addWidget(b);
    column->addLayout(row);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    column->addWidget(m_pGrid, 1);

    connect(m_editText, &QPlainTextEdit::textChanged, this, &CDlgBaechaHappyCall::OnChangeText);
    connect(change, &QPushButton::clicked, this, &CDlgBaechaHappyCall::OnChange);
    connect(add, &QPushButton::clicked, this, &CDlgBaechaHappyCall::OnAdd);
    connect(dispatch, &QPushButton::clicked, this, &CDlgBaechaHappyCall::OnSetDispatch);
    connect(complete, &QPushButton::clicked, this, &CDlgBaechaHappyCall::OnSetComplete);
    connect(remove, &QPushButton::clicked, this, &CDlgBaechaHappyCall::OnDelete);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnGridDblClick(record); });
    resize(420, 460);
}

CDlgBaechaHappyCall::~CDlgBaechaHappyCall()
{
    // The grid outlives the icons it points to while the dialog is torn down.
    m_pGrid->GetModel()->SetImageList(nullptr);
}

// Call it once, since each call adds the two columns again. The icons are built before the grid
// gets their address, and the columns exist before the first rows are loaded.
bool CDlgBaechaHappyCall::OnInitDialog()
{
    QFont font = ClientLook::Font(QStringLiteral("굴림"));
    font.setPixelSize(14);
    font.setBold(true);
    m_editText->setFont(font);
    SetUpReportGrid(m_pGrid, m_app);
    m_imageList.Clear();
    // The loop order makes the list index equal to the KindImage argument, so kind 1 finds the
    // green completion icon at index 1.
    for (int i = 0; i < 4; ++i)
        m_imageList.Add(KindImage(i));
    m_icons.clear();
    for (int i = 0; i < m_imageList.GetImageCount(); ++i)
        m_icons.append(m_imageList.Icon(i));
    // The model gets the address of the member vector, so m_icons has to stay alive until the
    // destructor detaches it.
    m_pGrid->GetModel()->SetImageList(&m_icons);
    auto* kind = new CReportColumn(0, QStringLiteral("구분"), 25, false);
    kind->SetAlignment(CReportColumn::AlignCenter | CReportColumn::IconCenter);
    m_pGrid->AddColumn(kind);
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("내용"), 250, true));
    LoadHappyCalls();
    return true;
}

void CDlgBaechaHappyCall::readControls() { m_strText = m_editText->toPlainText(); }

// An equal text is left alone because setPlainText would reset the caret and the undo history even
// when nothing changes.
void CDlgBaechaHappyCall::writeControls()
{
    if (m_editText->toPlainText() != m_strText)
        m_editText->setPlainText(m_strText);
}

// The format must hold exactly one int conversion, as asprintf cannot check it. It is passed as
// UTF-8, which asprintf expects, so the Korean label survives. With "%2d" a count of 7 is padded
// to two places.
void CDlgBaechaHappyCall::SetCounter(const QString& format, int bytes)
{
    m_labelCount->setText(QString::asprintf(format.toUtf8().constData(), bytes));
}

// The old rows go first, so a failed call leaves an empty grid instead of stale texts. Populate
// runs in both cases to bring the display in line with the model.
void CDlgBaechaHappyCall::LoadHappyCalls()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = CMessagingService(m_app).HappyCalls(m_app.m_nCompanyCode);
    if (rows)
        for (const CMessagingService::tagHappyCallRow& r : rows.Value())
            m_pGrid->AddRecord(new CRecordBaechaHappyCall(r.nID, r.nKind, r.strText));
    m_pGrid->Populate();
}

// The limit counts bytes of the ANSI form, not characters. With two-byte Hangul, 41 characters
// make 82 bytes and are cut to 80 bytes, which leaves 40 characters.
void CDlgBaechaHappyCall::OnChangeText()
{
    readControls();
    int bytes = int(WideToAnsi(m_strText).size());
    if (bytes > SMS_MAX_BYTES) {
        // A double-byte character cut in half at the end is dropped.
        m_strText = AnsiToWide(WideToAnsi(m_strText).left(SMS_MAX_BYTES));
        {
            // Without the blocker setPlainText would emit textChanged and enter this method again
            // from within itself.
            const QSignalBlocker block(m_editText);
            m_editText->setPlainText(m_strText);
        }
        // setPlainText puts the caret at the start, so it is moved back to the end for typing to
        // go on. characterCount includes the closing paragraph separator, hence the minus one: 40
        // Hangul characters count as 41, and the caret lands at min(80, 40) = 40.
        QTextCursor caret = m_editText->textCursor();
        caret.setPosition(qMin(SMS_MAX_BYTES, int(m_editText->document()->characterCount()) - 1));
        m_editText->setTextCursor(caret);
        bytes = SMS_MAX_BYTES;
    }
    SetCounter(QStringLiteral("총 :   %2d/80 Byte"), bytes);
}

// The cast gives null for a null record or one of another type, and then both the box and
// m_nEditID stay as they are.
void CDlgBaechaHappyCall::OnGridDblClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordBaechaHappyCall*>(record);
    if (!row)
        return;
    {
        // With signals blocked the stored text is shown uncut, and the counter is set below from
        // its real byte length.
        const QSignalBlocker block(m_editText);
        m_editText->setPlainText(row->m_strText);
    }
    m_nEditID = row->m_nID;
    readControls();
    SetCounter(QStringLiteral("총 :  %2d/80 Byte"), int(WideToAnsi(m_strText).size()));
}

// The text is read from the box once more, so the call does not depend on an earlier textChanged
// having filled m_strText.
void CDlgBaechaHappyCall::OnAdd()
{
    readControls();
    CMessagingService(m_app).AddHappyCall(m_app.m_nCompanyCode, m_strText);
    m_strText.clear();
    {
        // Clearing the box raises no textChanged here, which is why the counter is reset by hand
        // right after.
        const QSignalBlocker block(m_editText);
        writeControls();
    }
    m_labelCount->setText(QStringLiteral("총 :   0/80 Byte"));
    LoadHappyCalls();
}

// The target is the text last double-clicked, held in m_nEditID; the current grid selection plays
// no part.
void CDlgBaechaHappyCall::OnChange()
{
    readControls();
    CMessagingService(m_app).ChangeHappyCall(m_app.m_nCompanyCode, m_nEditID, m_strText);
    m_strText.clear();
    {
        const QSignalBlocker block(m_editText);
        writeControls();
    }
    m_labelCount->setText(QStringLiteral("총 :   0/80 Byte"));
    LoadHappyCalls();
}

// Further selected rows are ignored. The empty test comes first because front() on an empty vector
// is undefined.
int CDlgBaechaHappyCall::SelectedID() const
{
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordBaechaHappyCall*>(selected.front());
    return row ? row->m_nID : 0;
}

void CDlgBaechaHappyCall::OnSetDispatch()
{
    const int id = SelectedID();
    if (id == 0)
        return;
    // The last argument is the kind, 0 for dispatch and 1 for completion, the same numbers that
    // pick the icon. The reload then shows how the server now marks all the texts, not just this
    // one.
    CMessagingService(m_app).SelectHappyCall(m_app.m_nCompanyCode, id, 0);
    LoadHappyCalls();
}

void CDlgBaechaHappyCall::OnSetComplete()
{
    const int id = SelectedID();
    if (id == 0)
        return;
    CMessagingService(m_app).SelectHappyCall(m_app.m_nCompanyCode, id, 1);
    LoadHappyCalls();
}

void CDlgBaechaHappyCall::OnDelete()
{
    const int id = SelectedID();
    if (id == 0)
        return;
    CMessagingService(m_app).DeleteHappyCall(m_app.m_nCompanyCode, id);
    LoadHappyCalls();
}

// Both the main and the keypad Enter end in the empty OnOK. Other keys go to QDialog, so Escape
// still closes. Enter typed in the text box is used up there as a line break and does not arrive
// here.
void CDlgBaechaHappyCall::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

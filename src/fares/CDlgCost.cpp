/*
 * Shows a fare and commission table in a tree list and saves it back as one set. The first show
 * fills the list from the document, through OnInitDialog. From then on the cell texts are the
 * working copy: OnAdd compares against them and ListedRows parses them back for OnSave, so nothing
 * reaches the service or the document until a save succeeds. Rows have to stand in ascending order
 * of fare, because OnAdd finds its place by the first larger one. The two image numbers from
 * ImageOf must match the order in which the constructor adds the images.
 */
#include "fares/CDlgCost.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CImageList.h"
#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>

namespace {

// Holds a row's image number beside its icon, so that RowImage can return the number without
// having to recognise a picture.
constexpr int kImageRole = Qt::UserRole;

// 16 x 18 images: 0 "%" (a percentage), 1 "원" (an amount).
QImage MarkImage(const QString& mark, const QColor& colour)
{
    QImage img(16, 18, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is drawn; otherwise
    // noise would show around the mark.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, 16, 18), Qt::AlignCenter, mark);
    return img;
}

} // namespace

// Builds the controls only. The rows wait for OnInitDialog, so presets in m_nCost and m_nReceipts
// can still be set between construction and the first show.
CDlgCost::CDlgCost(CPloverApp& app, QWidget* parent)
    : QDialog(parent), m_app(app), m_pImages(std::make_unique<CImageList>(16, 18))
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("요금표"));
    CPloverApp::PaintDialogBackground(this);
    // The order of these two calls is the numbering that ImageOf relies on: the percent mark
    // becomes 0 and the won mark 1. A commission of 100 gets the first and 101 the second.
    m_pImages->Add(MarkImage(QStringLiteral("%"), QColor(0, 102, 204)));
    m_pImages->Add(MarkImage(QStringLiteral("원"), QColor(204, 51, 0)));

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QString::number(IDC_LIST));
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setIconSize(QSize(16, 18));
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QStringLiteral("요  금"), QStringLiteral("수수료")});
    for (int c = 0; c < 2; ++c) {
        m_pList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        m_pList->setColumnWidth(c, 90);
    }
    m_pList->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                          "border-bottom: 1px solid #d0d0d0; }"));

    // At most nine digits, so the largest entry, 999,999,999, still fits a 32-bit int. An empty
    // edit is accepted too.
    const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    auto edit = [this, &digits](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setAlignment(Qt::AlignRight);
        // The edit is the validator's parent because setValidator takes no ownership; this way
        // both are deleted together.
        e->setValidator(new QRegularExpressionValidator(digits, e));
        return e;
    };
    m_pCost = edit(IDC_COST);
    m_pReceipts = edit(IDC_RECEIPTS);

    auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so one with the focus would take over Enter.
        // Switching that off leaves Enter to the button made default below.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button(QStringLiteral("추가"), QString::number(IDC_ADD));
    add->setDefault(true);
    QPushButton* clear = button(QStringLiteral("전체삭제"), QString::number(IDC_DELETE_ALL));
    QPushButton* save = button(QStringLiteral("변경사항 저장"), QStringLiteral("IDOK"));
    QPushButton* cancel = button(QStringLiteral("취소"), QStringLiteral("IDCANCEL"));
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnDeleteAll(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pList, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("요금"), this), 1, 0);
    grid->addWidget(m_pCost, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("수수료"), this), 1, 2);
    grid->addWidget(m_pReceipts, 1, 3);
    auto* note1 = new QLabel(QStringLiteral("수수료는 100이하 값은  %적용 됩니다."), this);
    auto* note2 = new QLabel(QStringLiteral("입력된 데이타는 입력 값 이상에서 보다 큰 값 이하까지 적용 됩니다."), this);
    note2->setWordWrap(true);
    grid->addWidget(note1, 2, 0, 1, 4);
    grid->addWidget(note2, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 4);
}

CDlgCost::~CDlgCost() = default;

void CDlgCost::showEvent(QShowEvent* event)
{
    // Only the first show loads. Showing the dialog again after it was hidden keeps the edited
    // list, and a direct call of OnInitDialog beforehand also counts as the load.
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgCost::readControls()
{
    m_nCost = ParseAmount(m_pCost->text());
    m_nReceipts = ParseAmount(m_pReceipts->text());
}

void CDlgCost::writeControls()
{
    m_pCost->setText(QString::number(m_nCost));
    m_pReceipts->setText(QString::number(m_nReceipts));
}

void CDlgCost::OnInitDialog()
{
    m_bInitDone = true;
    // Done before the document is looked up, so the form shows its presets even when there is no
    // document and the list stays empty.
    writeControls();
    m_pList->clear();
    CPloverDoc* doc = m_app.Document();
    if (!doc)
        return;
    doc->LoadCosts();
    // The document holds the rows of the branches too; the table edited and
    // saved here is the head office's alone.
    const int head = m_app.m_company.m_nParentCode;
    for (const COST& c : doc->m_arrCost)
        if (c.nCoID == head)
            InsertRow(m_pList->topLevelItemCount(), c.nCost, c.nReceipts);
}

// Puts one row at the given position; the caller answers for the sort order. The text written by
// FormatMoney is the only copy of the amounts, so it must stay readable for ParseAmount. The tree
// owns the item from the insertion on and deletes it on clear.
void CDlgCost::InsertRow(int position, int cost, int receipts)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, FormatMoney(cost));
    item->setText(1, FormatMoney(receipts));
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    const int image = ImageOf(receipts);
    item->setData(0, kImageRole, image);
    item->setIcon(0, m_pImages->Icon(image));
    m_pList->insertTopLevelItem(position, item);
}

// Walks the rows from the smallest fare up and stops at the first that is equal or larger. With
// 5,000, 10,000 and 20,000 listed, 15,000 passes two rows, meets 20,000 at index 2 and goes in
// there; 10,000 would only change the second row's commission. A fare is therefore never listed
// twice by adding.
void CDlgCost::OnAdd()
{
    readControls();
    const int count = m_pList->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = m_pList->topLevelItem(i);
        const int cost = ParseAmount(item->text(0));
        if (cost == m_nCost) {
            // The image stays as it was.
            item->setText(1, FormatMoney(m_nReceipts));
            return;
        }
        if (cost > m_nCost) {
            InsertRow(i, m_nCost, m_nReceipts);
            return;
        }
    }
    // Reached when no listed fare is equal or larger, which includes an empty list, where count is
    // 0.
    InsertRow(count, m_nCost, m_nReceipts);
    m_nCost = 0;
    m_nReceipts = 0;
    writeControls();
}

void CDlgCost::OnDeleteAll()
{
    m_pList->clear();
}

// Returns the rows in list order with both amounts parsed from the cells; an empty list gives an
// empty vector, which OnSave treats as a request to delete the table.
std::vector<CFareService::tagCommission> CDlgCost::ListedRows() const
{
    std::vector<CFareService::tagCommission> rows;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_pList->topLevelItem(i);
        rows.push_back({ParseAmount(item->text(0)), ParseAmount(item->text(1))});
    }
    return rows;
}

int CDlgCost::RowImage(int row) const
{
    const QTreeWidgetItem* item = m_pList->topLevelItem(row);
    // A row outside the list has no item and gives -1, which is no image number.
    return item ? item->data(0, kImageRole).toInt() : -1;
}

void CDlgCost::OnSave()
{
    const std::vector<CFareService::tagCommission> rows = ListedRows();
    // The question comes up only for an empty list, since the right side is not evaluated
    // otherwise. No is the default button, so a hasty Enter does not wipe the stored table.
    if (rows.empty()
        && ShowMessageBox(QStringLiteral("요금표가 비어 있습니다.\n저장된 요금표를 모두 삭제하시겠습니까?"), QString(),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const CResult<int> r = CFareService(m_app).SaveCommissions(m_app.m_company.m_nParentCode, rows);
    // A failed save leaves the dialog open with its list intact, so the user can try again without
    // typing the rows anew.
    if (!r) {
        QString text = r.Message().isEmpty() ? QStringLiteral("요금표를 저장하지 못했습니다.") : r.Message();
        ShowMessageBox(text + QStringLiteral("\n저장된 요금표는 바뀌지 않았습니다."), QString(), MB_ICONWARNING);
        return;
    }
    // The document keeps its own copy of the costs, which would go on showing the old table
    // without this reload.
    if (CPloverDoc* doc = m_app.Document())
        doc->LoadCosts();
    // The qualified call is needed: this class overrides accept to add a row, so a plain accept()
    // would run OnAdd and leave the dialog open.
    QDialog::accept();
}

// Enter on the form adds, as the default button does.
void CDlgCost::accept()
{
    OnAdd();
}

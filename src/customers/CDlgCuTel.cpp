/*
 * Ties a received phone number to a customer in one of two ways: a new customer is created for it,
 * or it is added to an existing one double-clicked in the search results. Both ways go through
 * ReadNumber, call the customer service and accept the dialog only on success, leaving the
 * customer's id in m_nCustomerID for the opener. The opener sets the number, search text, company
 * id and wanted rectangle first, then calls OnInitDialog, which fills the fields, builds the
 * columns and places the window.
 */
#include "customers/CDlgCuTel.h"

#include "core/CPloverApp.h"
#include "customers/CRecordCuTel.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/ColorRef.h"
#include "platform/InputModeHint.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

namespace {

// The background of the docking panes, which the dialog and its fields take.
constexpr unsigned kPaneBackground = 0xF2E3D6; // RGB(214, 227, 242)

struct ColumnDef {
    const char* caption;
    int width;
};
const ColumnDef kColumns[] = {{"상호", 100}, {"대표번호", 80}, {"기준동", 80},
                              {"약도", 150}, {"부서", 70},     {"담당자", 60}};

// True at the first ASCII digit: "02-" passes on its 0, while "-" or an empty text fails. Digits
// of other scripts, which QChar::isDigit would accept, do not count.
bool HasDigit(const QString& text)
{
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

} // namespace

CDlgCuTel::CDlgCuTel(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("수신번호관리"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(593, 270);

    // Created in the tab order: search, 고객 검색, number, 신규고객 등록, grid.
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(IDC_SEARCH));
    m_pFind = new QPushButton(QStringLiteral("고객 검색"), this);
    m_pFind->setObjectName(QString::number(IDC_FIND));
    // Makes Enter in either line edit run the search rather than register a customer.
    m_pFind->setDefault(true);
    m_pTel = new QLineEdit(this);
    m_pTel->setObjectName(QString::number(IDC_TEL));
    m_pNew = new QPushButton(QStringLiteral("신규고객 등록"), this);
    m_pNew->setObjectName(QString::number(IDC_NEW));
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    setTabOrder(m_pSearch, m_pFind);
    setTabOrder(m_pFind, m_pTel);
    setTabOrder(m_pTel, m_pNew);
    // The tab stop is the view inside the grid control, not the control around it.
    setTabOrder(m_pNew, m_pGrid->GetView());

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("수신 번호"), this), 0, 0);
    layout->addWidget(m_pTel, 0, 1);
    layout->addWidget(m_pNew, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("검색"), this), 0, 4);
    layout->addWidget(m_pSearch, 0, 5);
    layout->addWidget(m_pFind, 0, 6);
    layout->setColumnStretch(3, 1);
    layout->addWidget(m_pGrid, 1, 0, 1, 7);
    layout->setRowStretch(1, 1);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromColorref(kPaneBackground));
    pal.setColor(QPalette::Base, ColorFromColorref(kPaneBackground));
    setPalette(pal);
    setAutoFillBackground(true);

    m_pSearch->installEventFilter(this);
    connect(m_pFind, &QPushButton::clicked, this, [this] { OnBnClickedSearch(); });
    connect(m_pNew, &QPushButton::clicked, this, [this] { OnBnClickedNewCustomer(); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnNMDblclkReport(record); });
}

CDlgCuTel::~CDlgCuTel() = default;

void CDlgCuTel::DoDataExchange(bool save)
{
    if (save) {
        m_strTel = m_pTel->text();
        m_strSearch = m_pSearch->text();
    } else {
        m_pTel->setText(m_strTel);
        m_pSearch->setText(m_strSearch);
    }
}

void CDlgCuTel::OnInitDialog()
{
    DoDataExchange(false);
    m_pGrid->SetAutoColumnSizing(true);
    CReportColumn* name = nullptr;
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = m_pGrid->AddColumn(
            new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true));
        if (i == 0)
            name = column;
    }
    // The name column has to exist before it can be the sort column, so its pointer is kept from
    // the loop.
    m_pGrid->GetModel()->SetSortColumn(name, false);
    m_pGrid->Populate();
    PlaceWindow();
    m_pSearch->setFocus();
}

// An empty wanted rectangle means no stored place: the given size is centred on the parent, or on
// the screen without one. With an empty screen rectangle nothing is clamped.
QRect CDlgCuTel::PlacedRect(const QRect& wanted, const QSize& size, const QRect& parent, const QRect& screen)
{
    QRect r = wanted;
    if (r.isEmpty()) {
        r = QRect(QPoint(0, 0), size);
        r.moveCenter(parent.isEmpty() ? screen.center() : parent.center());
    }
    if (screen.isEmpty())
        return r;
    // Shrinking comes before moving: qBound needs its upper limit not to lie below the lower one,
    // which holds only once the window fits the screen.
    r.setWidth(qMin(r.width(), screen.width()));
    r.setHeight(qMin(r.height(), screen.height()));
    // QRect's right() is left + width - 1, hence the + 1. On a screen 1920 wide starting at 0,
    // right() is 1919, so a window 593 wide may start at 1327 at most and then ends at pixel 1919.
    r.moveLeft(qBound(screen.left(), r.left(), screen.right() - r.width() + 1));
    r.moveTop(qBound(screen.top(), r.top(), screen.bottom() - r.height() + 1));
    return r;
}

void CDlgCuTel::PlaceWindow()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect parentRect = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    // The screen is chosen by the centre of the stored rectangle, then of the visible parent, then
    // by the origin. A point on no screen, such as one on a monitor since unplugged, falls back to
    // the primary screen.
    const QPoint probe = !m_rcWindow.isEmpty() ? m_rcWindow.center()
                         : !parentRect.isEmpty() ? parentRect.center()
                                                 : QPoint();
    QScreen* screen = QGuiApplication::screenAt(probe);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    setGeometry(PlacedRect(m_rcWindow, size(), parentRect, area));
}

void CDlgCuTel::OnBnClickedSearch()
{
    DoDataExchange(true);
    // Emptied before the checks, so an empty search text or a failed query leaves an empty grid,
    // not the previous hits.
    m_pGrid->GetModel()->RemoveAllRecords();
    m_pGrid->Populate();
    if (m_strSearch.isEmpty())
        return;
    const auto rows = CCustomerService(m_app).CuTelCustomers(m_nCompanyID, m_strSearch);
    if (!rows)
        return;
    for (const CCustomerService::tagCuTelRow& r : rows.Value())
        m_pGrid->AddRecord(
            new CRecordCuTel(r.nCustomerID, r.strName, r.strTel, r.strDong, r.strMap, r.strDept, r.strManager));
    m_pGrid->Populate();
}

// Takes the number afresh from the field and trims it, as the user may have edited it since the
// last exchange. On refusal the focus returns to the field and the dialog stays open.
bool CDlgCuTel::ReadNumber()
{
    m_strTel = m_pTel->text().trimmed();
    if (HasDigit(m_strTel))
        return true;
    AfxMessageBox(QStringLiteral("수신 번호를 확인하세요. 숫자가 없는 번호는 등록할 수 없습니다."));
    m_pTel->setFocus();
    return false;
}

void CDlgCuTel::OnBnClickedNewCustomer()
{
    // Cleared up front so that a refused number or a failed call leaves 0 and not the id of an
    // earlier attempt.
    m_nCustomerID = 0;
    if (!ReadNumber())
        return;
    const CResult<int> r = CCustomerService(m_app).NewCuTelCustomer(m_strTel, m_nCompanyID);
    if (!r) {
        AfxMessageBox(r.Message());
        return;
    }
    m_nCustomerID = r.Value();
    accept();
}

void CDlgCuTel::OnNMDblclkReport(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordCuTel*>(record);
    if (!row)
        return;
    m_nCustomerID = 0;
    if (!ReadNumber())
        return;
    // The number goes to the customer of the clicked row; that id becomes the result only after
    // the service has taken the number.
    const CResult<int> r = CCustomerService(m_app).AddCustomerPhone(row->m_nCustomerID, m_strTel, m_nCompanyID);
    if (!r) {
        AfxMessageBox(r.Message());
        return;
    }
    m_nCustomerID = row->m_nCustomerID;
    accept();
}

void CDlgCuTel::OnEnSetfocusSearch()
{
    InputModeHint::PreferHangul(m_pSearch);
}

bool CDlgCuTel::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches the focus arriving; the event still goes on, so the edit handles it as usual.
    if (watched == m_pSearch && event->type() == QEvent::FocusIn)
        OnEnSetfocusSearch();
    return QDialog::eventFilter(watched, event);
}

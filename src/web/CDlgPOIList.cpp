/*
 * Lets the user find an address or a business by text, or a point on a map, and leaves the pick in
 * public members for the opener. The opener's input must be in those members before OnInitDialog,
 * which copies them to the controls, builds the columns, opens the map page and runs the first
 * search. Search reads text and mode back from the controls, and its helpers empty the grids, fill
 * them from CAddressService and report failures. A double-click, Enter on a list with rows, or
 * registering the map position stores the result and ends in TakeOk, which accepts the dialog.
 */
#include "web/CDlgPOIList.h"

#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "web/CHtmlMapView.h"
#include "web/CMapPageServer.h"
#include "web/CRecordReportPOIList.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Start centres of the address page by region, as the page expects them.
const char* const kRegionCentres[14][2] = {
    {"37.5642629", "126.97467"},   {"35.179821", "129.075641"},  {"35.871376", "128.60181"},
    {"36.119624", "128.344295"},   {"35.538739", "129.311359"},  {"37.429168", "127.254946"},
    {"36.350412", "127.384547"},   {"34.760412", "127.66228499"}, {"35.824193", "127.148"},
    {"35.2278749", "128.6818439"}, {"36.01901", "129.343114"},   {"36.815129", "127.113894"},
    {"36.6418799", "127.4887509"}, {"35.538739", "129.311359"},
};

QPushButton* Button(const QString& caption, int id, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::number(id));
    // A focused auto-default button in a QDialog clicks itself on Enter before keyPressEvent of
    // the dialog can swallow the key, so both default flags are off.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

CReportControl* Grid(int id, QWidget* parent)
{
    auto* g = new CReportControl(parent);
    g->setObjectName(QString::number(id));
    g->GetView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace

CDlgPOIList::CDlgPOIList(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgPOIList"));
    setWindowTitle(QStringLiteral("주소 검색"));
    resize(1080, 470);

    auto* top = new QHBoxLayout;
    m_pModes = new QButtonGroup(this);
    const struct {
        int id;
        const char16_t* caption;
        int mode;
        bool shown;
    } radios[] = {{1108, u"주소검색", 0, true}, {1109, u"새주소", 1, false}, {1110, u"상호검색", 2, true}};
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromUtf16(r.caption), this);
        radio->setObjectName(QString::number(r.id));
        radio->setVisible(r.shown);
        // The mode is the button's id in the group, so checkedId() yields m_nSearchMode directly.
        // The hidden radio joins the group too, so mode 1 set by an opener still finds a button to
        // check.
        m_pModes->addButton(radio, r.mode);
        if (r.shown)
            top->addWidget(radio);
    }
    m_pLabel = new QLabel(QStringLiteral("주소"), this);
    m_pLabel->setObjectName(QStringLiteral("2105"));
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QStringLiteral("725"));
    m_pSearch->installEventFilter(this);
    auto* search = Button(QStringLiteral("검색"), 432, this);
    top->addWidget(m_pLabel);
    top->addWidget(m_pSearch, 1);
    top->addWidget(search);

    m_pOldGrid = Grid(kOldGridId, this);
    m_pNewGrid = Grid(kNewGridId, this);

    auto* paging = new QHBoxLayout;
    m_pPrev = Button(QStringLiteral("<"), 2210, this);
    paging->addWidget(m_pPrev);
    for (int k = 1; k <= 5; ++k) {
        m_pPage[k - 1] = Button(QString::number(k), 2210 + k, this);
        m_pPage[k - 1]->setCheckable(true);
        paging->addWidget(m_pPage[k - 1]);
        // k is captured by value and is the place in the row, 1 to 5. The page it stands for
        // depends on m_nPageGroup at the time of the click.
        connect(m_pPage[k - 1], &QPushButton::clicked, this, [this, k] { OnPageClicked(k); });
    }
    m_pPage[0]->setChecked(true);
    m_pNext = Button(QStringLiteral(">"), 2217, this);
    paging->addWidget(m_pNext);
    paging->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_pOldGrid, 1);
    left->addWidget(m_pNewGrid, 1);
    left->addLayout(paging);

    auto* mapRow = new QHBoxLayout;
    mapRow->addWidget(new QLabel(QStringLiteral("지도주소"), this));
    m_pMapAddress = new QLineEdit(this);
    m_pMapAddress->setObjectName(QStringLiteral("727"));
    m_pMapAddress->setReadOnly(true);
    mapRow->addWidget(m_pMapAddress, 1);
    auto* mapAddress = Button(QStringLiteral("현위치 주소"), 2216, this);
    auto* registerPos = Button(QStringLiteral("현위치로 등록"), 522, this);
    mapRow->addWidget(mapAddress);
    mapRow->addWidget(registerPos);

    m_pMapView = new CHtmlMapView(this);
    auto* right = new QVBoxLayout;
    right->addLayout(mapRow);
    right->addWidget(m_pMapView, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 4);

    for (CReportControl* g : {m_pOldGrid, m_pNewGrid}) {
        // The filter goes on the inner tree view because that is the widget eventFilter compares
        // with when Enter is pressed in a list.
        g->GetView()->installEventFilter(this);
        connect(g, &CReportControl::rowClicked, this,
                [this, g](CReportRecord* r, CReportColumn*) { OnRowClicked(g, r); });
        connect(g, &CReportControl::rowDblClicked, this,
                [this, g](CReportRecord* r, CReportColumn*) { OnRowDblClicked(g, r); });
    }
    connect(search, &QPushButton::clicked, this, &CDlgPOIList::OnSearchClicked);
    connect(m_pModes, &QButtonGroup::idClicked, this, &CDlgPOIList::OnModeClicked);
    connect(m_pPrev, &QPushButton::clicked, this, &CDlgPOIList::OnPrevPages);
    connect(m_pNext, &QPushButton::clicked, this, &CDlgPOIList::OnNextPages);
    // A lambda is needed because clicked carries a bool, which cannot serve as the done callback
    // that ShowMapAddress takes.
    connect(mapAddress, &QPushButton::clicked, this, [this] { ShowMapAddress(); });
    connect(registerPos, &QPushButton::clicked, this, &CDlgPOIList::OnRegisterMapPosition);
}

CDlgPOIList::~CDlgPOIList() = default;

// Brings text and mode from the controls into the members. checkedId() is -1 while no radio is
// checked, and the mode then keeps its value.
void CDlgPOIList::readControls()
{
    m_strSearch = m_pSearch->text();
    if (m_pModes->checkedId() >= 0)
        m_nSearchMode = m_pModes->checkedId();
}

// The opposite of readControls. It has to run before the first Search, which would otherwise read
// an empty edit and lose the text the opener set. Checking a radio from code does not emit
// idClicked, so OnModeClicked stays out of it.
void CDlgPOIList::writeControls()
{
    m_pSearch->setText(m_strSearch);
    if (QAbstractButton* b = m_pModes->button(m_nSearchMode))
        b->setChecked(true);
    m_pMapAddress->setText(m_strMapAddress);
}

QString CDlgPOIList::RegionCentreQuery(int region)
{
    // Regions count from 1 and the table from 0: region 1 gives "lat=37.5642629&lng=126.97467",
    // region 14 the last row, and 0 or 15 an empty string.
    if (region < 1 || region > 14)
        return QString();
    return QStringLiteral("lat=") + QLatin1String(kRegionCentres[region - 1][0]) + QStringLiteral("&lng=") +
           QLatin1String(kRegionCentres[region - 1][1]);
}

QString CDlgPOIList::StartPageUrl() const
{
    QString query;
    // A position from the opener wins over the region's centre, but only with both coordinates
    // non-zero. MapToLonLat gives the longitude in x and the latitude in y, so y is written first.
    if (m_nX != 0 && m_nY != 0) {
        const QPointF p = CPloverApp::MapToLonLat(m_nX, m_nY);
        query = QString::asprintf("lat=%f&lng=%f", p.y(), p.x());
    } else {
        query = RegionCentreQuery(m_app.m_nServer);
        if (query.isEmpty())
            return QString();
    }
    return QStringLiteral("http://") + CMapPageServer::Hosts().strWebHost + QStringLiteral("/accmap/Addrmap.asp?") +
           query;
}

void CDlgPOIList::OnInitDialog()
{
    writeControls();
    SetupColumns();
    const QString url = StartPageUrl();
    if (!url.isEmpty())
        m_pMapView->InitialNavigate(url);
    Search();
    m_pOldGrid->GetView()->setFocus();
    m_pLabel->setText(m_nSearchMode == 0 ? QStringLiteral("주소") : QStringLiteral("상호"));
}

// Gives both grids the columns of the current mode. Old columns go first, so a repeated call does
// not add a second set. Name and phone, numbers 0 and 1, exist in mode 2 alone, while the address
// column keeps number 2 in any mode.
void CDlgPOIList::SetupColumns()
{
    for (CReportControl* g : {m_pOldGrid, m_pNewGrid}) {
        g->GetModel()->RemoveAllColumns();
        const QString address = g == m_pOldGrid ? QStringLiteral("구주소") : QStringLiteral("신주소");
        if (m_nSearchMode == 2) {
            g->AddColumn(new CReportColumn(0, QStringLiteral("상호"), 115, true));
            g->AddColumn(new CReportColumn(1, QStringLiteral("전화"), 85, true));
        }
        g->AddColumn(new CReportColumn(2, address, 200, true));
        g->Populate();
    }
}

// The controls are the source here: a value put straight into m_strSearch or m_nSearchMode is
// overwritten unless the matching control shows it. Mode 1 takes the address path, like mode 0.
void CDlgPOIList::Search()
{
    readControls();
    if (m_nSearchMode == 2)
        SearchKakaoKeyword(m_strSearch);
    else
        SearchKakaoAddress(m_strSearch);
}

// Appends without clearing, so callers empty both grids first. rows990 and rows991 belong to the
// grids with those ids, the old and the new address list.
void CDlgPOIList::Fill(const CPoiResult& result)
{
    for (const CPoiRow& r : result.rows990)
        m_pOldGrid->AddRecord(new CRecordReportPOIList(r));
    for (const CPoiRow& r : result.rows991)
        m_pNewGrid->AddRecord(new CRecordReportPOIList(r));
    m_pOldGrid->Populate();
    m_pNewGrid->Populate();
    m_pOldGrid->GetView()->setFocus();
}

void CDlgPOIList::SearchKakaoAddress(const QString& query)
{
    // Emptying the grids before the request means that a failed search leaves no rows of the
    // previous one to pick. Fill comes before TellFailure because TellNoRows judges by the record
    // counts of the grids.
    m_pOldGrid->GetModel()->RemoveAllRecords();
    m_pNewGrid->GetModel()->RemoveAllRecords();
    const CPoiResult result = CAddressService::SearchKakaoAddress(query);
    Fill(result);
    TellFailure(result.strError, result.bBadAnswer, QStringLiteral("주소 검색 서비스에 연결하지 못했습니다.\n\n"));
}

// Shows at most one message, by priority: service not reached, answer not valid, no rows. It is
// also called after a good search, where TellNoRows stays silent because a grid has rows.
void CDlgPOIList::TellFailure(const QString& error, bool badAnswer, const QString& unreachable)
{
    if (!error.isEmpty())
        AfxMessageBox(unreachable + error, MB_ICONWARNING);
    else if (badAnswer)
        AfxMessageBox(CAddressService::BadAnswerText(), MB_ICONWARNING);
    else
        TellNoRows();
}

void CDlgPOIList::TellNoRows()
{
    // Blank text, as when the dialog opens without a search text, is not treated as a miss.
    if (m_strSearch.trimmed().isEmpty() || m_pOldGrid->GetModel()->GetRecordCount() > 0
        || m_pNewGrid->GetModel()->GetRecordCount() > 0)
        return;
    AfxMessageBox(m_nSearchMode == 2
                      ? QStringLiteral("\"%1\"(으)로 찾은 상호가 없습니다.\n\n상호를 바꾸거나 주소검색으로 찾아 보세요.")
                            .arg(m_strSearch.trimmed())
                      : QStringLiteral("\"%1\"(으)로 찾은 주소가 없습니다.\n\n주소를 바꾸거나 상호검색으로 찾아 보세요.")
                            .arg(m_strSearch.trimmed()),
                  MB_ICONINFORMATION);
    // With the old text selected, the next typing replaces it.
    m_pSearch->setFocus();
    m_pSearch->selectAll();
}

void CDlgPOIList::SearchKakaoKeyword(const QString& query)
{
    m_pOldGrid->GetModel()->RemoveAllRecords();
    m_pNewGrid->GetModel()->RemoveAllRecords();
    const CPoiResult result = CAddressService::SearchKakaoKeyword(query);
    Fill(result);
    TellFailure(result.strError, result.bBadAnswer, QStringLiteral("상호 검색 서비스에 연결하지 못했습니다.\n\n"));
}

void CDlgPOIList::SearchNaverMap(const QString& query, const QString&, const QString&)
{
    m_pOldGrid->GetModel()->RemoveAllRecords();
    m_pNewGrid->GetModel()->RemoveAllRecords();
    const CPoiResult result = CAddressService::SearchNaverMap(query);
    for (const CPoiRow& r : result.rows990)
        m_pOldGrid->AddRecord(new CRecordReportPOIList(r));
    m_pOldGrid->Populate();
    m_pOldGrid->GetView()->setFocus();
    if (!result.strError.isEmpty() || result.bBadAnswer) {
        // What is left of a broken answer is shown, not taken.
        TellFailure(result.strError, result.bBadAnswer, QStringLiteral("주소 검색 서비스에 연결하지 못했습니다.\n\n"));
        return;
    }
    // A single hit is taken as if it had been double-clicked, which accepts the dialog. Code after
    // a call to this method must not expect the dialog to be still open.
    if (m_pOldGrid->GetModel()->GetRecordCount() == 1)
        OnRowDblClicked(m_pOldGrid, m_pOldGrid->GetModel()->GetRecord(0));
}

void CDlgPOIList::OnSearchClicked()
{
    readControls();
    Search();
}

void CDlgPOIList::OnModeClicked(int mode)
{
    // idClicked also comes for the radio that is already chosen; returning here spares a second
    // search.
    if (mode == m_nSearchMode)
        return;
    // The mode and its radio are set before Search, since Search reads the mode back from the
    // radio. SetupColumns depends on the new mode as well.
    m_nSearchMode = mode;
    if (QAbstractButton* b = m_pModes->button(mode))
        b->setChecked(true);
    for (CReportControl* g : {m_pOldGrid, m_pNewGrid}) {
        g->GetModel()->RemoveAllRecords();
        g->GetModel()->RemoveAllColumns();
    }
    SetupColumns();
    Search();
    if (mode == 0)
        m_pLabel->setText(QStringLiteral("주소"));
    else if (mode == 2)
        m_pLabel->setText(QStringLiteral("상호"));
}

void CDlgPOIList::OnPageClicked(int k)
{
    // The buttons are checkable, so a click on the current page has just unchecked it; it is
    // checked again and no search runs. With group 1, button 2 means page 1 * 5 + 2 = 7.
    if (m_nPageGroup * 5 + k == m_nPage) {
        m_pPage[k - 1]->setChecked(true);
        return;
    }
    m_nPage = m_nPageGroup * 5 + k;
    for (int i = 1; i <= 5; ++i)
        m_pPage[i - 1]->setChecked(i == k);
    Search();
}

void CDlgPOIList::ShowPageCaptions()
{
    for (int i = 0; i < 5; ++i)
        m_pPage[i]->setText(QString::number(m_nPageGroup * 5 + i + 1));
}

// Goes back five pages and keeps the place in the row: page 8 in group 1 becomes page 3 in group
// 0. If the page falls to 0 or below, page and group both return to the start. setChecked does not
// emit clicked, so updating the buttons does not call OnPageClicked.
void CDlgPOIList::OnPrevPages()
{
    m_nPageGroup -= 1;
    m_nPage -= 5;
    if (m_nPage <= 0) {
        m_nPage = 1;
        m_nPageGroup = 0;
    }
    m_pPrev->setVisible(m_nPageGroup > 0);
    ShowPageCaptions();
    for (int i = 0; i < 5; ++i) {
        m_pPage[i]->setVisible(true);
        m_pPage[i]->setChecked(m_nPageGroup * 5 + i + 1 == m_nPage);
    }
    Search();
    if (m_nPageGroup * 5 + 5 < m_nPageCount)
        m_pNext->setVisible(true);
}

void CDlgPOIList::OnNextPages()
{
    m_nPageGroup += 1;
    m_nPage += 5;
    // With 12 pages, going on from page 8 in group 1 gives 13, cut to 12. Group 2 then shows the
    // buttons 11 and 12 and hides 13 to 15, and the next button goes too, since 15 is not below
    // 12.
    if (m_nPage > m_nPageCount)
        m_nPage = m_nPageCount;
    m_pNext->setVisible(m_nPageGroup * 5 + 5 < m_nPageCount);
    ShowPageCaptions();
    for (int i = 0; i < 5; ++i) {
        const int number = m_nPageGroup * 5 + i + 1;
        m_pPage[i]->setChecked(number == m_nPage);
        m_pPage[i]->setVisible(number <= m_nPageCount);
    }
    Search();
    m_pPrev->setVisible(true);
}

// A single click takes address and position and shows the point on the map, but leaves the dialog
// open. Dong, province and district are filled by a double-click or Enter. The page function gets
// the latitude before the longitude.
void CDlgPOIList::OnRowClicked(CReportControl*, CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordReportPOIList*>(record);
    if (!row)
        return;
    m_strAddress = row->Row().strAddress;
    m_nX = row->Row().nX;
    m_nY = row->Row().nY;
    m_pMapView->ExecScript(QStringLiteral("startPOI('주소', %1, %2)")
                               .arg(QString::asprintf("%f", double(row->Row().fLat)),
                                    QString::asprintf("%f", double(row->Row().fLon))));
}

void CDlgPOIList::OnRowDblClicked(CReportControl* grid, CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordReportPOIList*>(record);
    if (!row)
        return;
    const CPoiRow& r = row->Row();
    m_strAddress = r.strAddress;
    m_strSubAddress = r.strSubAddress;
    m_strDong = r.strDong;
    m_strProvince = r.strProvince;
    m_strDistrict = r.strDistrict;
    // A pick from the old grid leaves m_strOldDong as it was.
    if (grid == m_pNewGrid)
        m_strOldDong = r.strOldDong;
    m_nX = r.nX;
    m_nY = r.nY;
    TakeOk();
}

void CDlgPOIList::OnGridEnter(CReportControl* grid)
{
    const std::vector<CReportRecord*> selected = grid->GetSelectedRecords();
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordReportPOIList*>(selected.front());
    // Enter takes the row the list shows as current, else its first row; a
    // list without rows keeps the dialog open for another search.
    if (!row) {
        CReportModel* model = grid->GetModel();
        if (model->GetRecordCount() == 0) {
            m_pSearch->setFocus();
            m_pSearch->selectAll();
            return;
        }
        CReportRecord* current = grid->GetFocusedRecord();
        row = dynamic_cast<CRecordReportPOIList*>(current ? current : model->GetRecord(0));
    }
    if (row) {
        const CPoiRow& r = row->Row();
        // Enter prefers the sub address and falls back to the main one when it is empty, whereas a
        // double-click stores both as they are.
        m_strAddress = r.strSubAddress.isEmpty() ? r.strAddress : r.strSubAddress;
        m_strSubAddress = r.strSubAddress;
        m_strDong = r.strDong;
        m_strProvince = r.strProvince;
        m_strDistrict = r.strDistrict;
        m_nX = r.nX;
        m_nY = r.nY;
    }
    TakeOk();
}

// The page delivers its position to a callback, so the work is done there and holds a QPointer in
// place of this, in case the dialog is gone by then. m_bLookingUp keeps a second lookup out, and
// each path on which the dialog still exists has to reset it.
void CDlgPOIList::ShowMapAddress(std::function<void()> done)
{
    if (m_bLookingUp)
        return;
    m_bLookingUp = true;
    QPointer<CDlgPOIList> self(this);
    m_pMapView->GetPagePosition([self, done](double lng, double lat) {
        if (!self)
            return;
        if (lng == 0.0 && lat == 0.0) {
            // Nothing picked on the map: keep the results as they are.
            self->m_bLookingUp = false;
            AfxMessageBox(QStringLiteral("지도에서 위치를 먼저 선택하세요."), MB_ICONINFORMATION);
            return;
        }
        const QPoint pos = CPloverApp::LonLatToMap(lng, lat);
        // The same point with an address already found needs no new request; an empty address from
        // an earlier attempt is asked for again. The old texts are cleared before the lookup so
        // that they cannot stay beside the new coordinates.
        if (!(pos.x() == self->m_nX && pos.y() == self->m_nY && !self->m_strMapAddress.isEmpty())) {
            self->m_nX = pos.x();
            self->m_nY = pos.y();
            self->m_strMapAddress.clear();
            self->m_strSubAddress.clear();
            self->m_strAddress.clear();
            // self is tested again after the lookup and after the message, because the dialog may
            // have been destroyed during either.
            const CGeocodeResult found = CAddressService::ReverseGeocode(float(lng), float(lat));
            if (!self)
                return;
            // A service that cannot be reached leaves the address empty, as
            // before; an answer that is not valid is told.
            if (found.bBadAnswer) {
                self->TellFailure(QString(), true, QString());
                if (!self)
                    return;
            }
            if (!found.strDong.isEmpty())
                self->m_strDong = found.strDong;
            self->m_strAddress = found.strAddress;
            self->m_strMapAddress = found.strAddress;
            self->m_pMapAddress->setText(self->m_strMapAddress);
        }
        // Reset before done runs, because done may accept the dialog; nothing of the dialog is
        // touched afterwards.
        self->m_bLookingUp = false;
        if (done)
            done();
    });
}

void CDlgPOIList::OnRegisterMapPosition()
{
    if (m_bLookingUp)
        return;
    QPointer<CDlgPOIList> self(this);
    // Registering is the map lookup with TakeOk as its last step, so position and address are
    // stored before the dialog ends.
    ShowMapAddress([self] {
        if (self)
            self->TakeOk();
    });
}

void CDlgPOIList::TakeOk()
{
    // Gives the opener the search text and mode as they stand on screen, even if they were changed
    // after the last search.
    readControls();
    QDialog::accept();
}

bool CDlgPOIList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == m_pSearch) {
        // A mouse press that brings the focus places the cursor after FocusIn and would undo the
        // selection, so selecting waits for the next turn of the event loop. With m_pSearch as
        // context, the call is dropped if the edit is destroyed first.
        QTimer::singleShot(0, m_pSearch, [e = m_pSearch] { e->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_pSearch) {
                Search();
                return true;
            }
            for (CReportControl* g : {m_pOldGrid, m_pNewGrid}) {
                if (watched == g->GetView()) {
                    OnGridEnter(g);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter elsewhere does nothing; Escape ends with Cancel.
void CDlgPOIList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

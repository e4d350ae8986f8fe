/*
 * Lets the operator tick dongs in a tree and register them under one base dong for a company and
 * fare type. OnInitDialog fills the combo boxes, the tree and the base grid in that order, since
 * the later reads use the chosen company and type. A click in the tree sets both the tick and the
 * base code, and OnRegister then walks the tree, sends each ticked dong with that code and loads
 * the base grid again. A click in the base grid fills the member grid. The ticks live in the
 * tree's rows, while the base code and its name live in the dialog.
 */
#include "fares/CDlgBasicDong.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordDongData.h"
#include "controls/CRecordDongData2.h"
#include "controls/CRecordDongGroup.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <tuple>
#include <utility>

namespace {

// The border between cities and dongs, used for building the tree, for clicks and for registering;
// the three have to agree on what a dong is.
constexpr int kFirstDongCode = 10000;

bool IsProvince(int code) { return code <= 99; }
bool IsCity(int code) { return code >= 100 && code < kFirstDongCode; }

// The tick images: 0 none, 1 an empty box, 2 a ticked box.
QVector<QIcon> TickIcons()
{
    QVector<QIcon> icons;
    // The position in the vector is the image number, so the order of the loop matters. Image 0
    // stays fully transparent.
    for (int i = 0; i < 3; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        if (i > 0) {
            // The painter lives only in this block, so it has finished with the pixmap before the
            // icon is made from it.
            QPainter p(&pixmap);
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 11, 11);
            if (i == 2) {
                p.setPen(QPen(QColor(0, 0x80, 0), 2));
                p.drawLine(4, 8, 7, 11);
                p.drawLine(7, 11, 12, 4);
            }
        }
        icons.push_back(QIcon(pixmap));
    }
    return icons;
}

// Sets the row's flag, which RegisterGroup reads, together with the cell's value, which uses
// images 1 and 2. It does not repaint; the callers redraw the tree once they are done.
void SetTick(CRecordDongGroup* row, quint8 ticked)
{
    row->m_bChecked = ticked;
    if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(row->GetItem(1)))
        cell->SetValue(ticked, 1, 2);
}

} // namespace

// Builds the controls and their connections but reads no data; OnInitDialog does that, after the
// caller has had the chance to set m_fnRunPriceType.
CDlgBasicDong::CDlgBasicDong(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgBasicDong"));
    setWindowTitle(QStringLiteral("기준동 설정"));
    setSizeGripEnabled(true);
    resize(760, 560);
    // The control's number becomes its object name, so a control can be found by its id.
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto* top = new QGridLayout(this);

    auto* form = new QHBoxLayout;
    form->addWidget(new QLabel(QStringLiteral("회사"), this));
    m_pCompany = new QComboBox(this);
    named(m_pCompany, kCompanyId);
    form->addWidget(m_pCompany, 1);
    form->addWidget(new QLabel(QStringLiteral("타입"), this));
    m_pFareType = new QComboBox(this);
    named(m_pFareType, kFareTypeId);
    form->addWidget(m_pFareType, 1);
    m_pAddType = new QPushButton(QStringLiteral("타입 추가"), this);
    named(m_pAddType, kAddTypeId);
    // Push buttons in a dialog are auto-default and would take over Enter when focused; switching
    // that off here and on the close button keeps Enter with the register button.
    m_pAddType->setAutoDefault(false);
    form->addWidget(m_pAddType);
    form->addWidget(new QLabel(QStringLiteral("기준동"), this));
    m_pBaseName = new QLineEdit(this);
    named(m_pBaseName, kBaseNameId);
    m_pBaseName->setReadOnly(true);
    form->addWidget(m_pBaseName, 1);
    m_pRegister = new QPushButton(QStringLiteral("기준동 등록"), this);
    named(m_pRegister, kRegisterId);
    m_pRegister->setDefault(true);
    form->addWidget(m_pRegister);
    m_pClose = new QPushButton(QStringLiteral("닫기"), this);
    named(m_pClose, kCloseId);
    m_pClose->setAutoDefault(false);
    form->addWidget(m_pClose);
    top->addLayout(form, 0, 0, 1, 3);

    auto grid = [this, &named](const char* group, int id) {
        auto* box = new QGroupBox(QString::fromUtf8(group), this);
        auto* layout = new QGridLayout(box);
        auto* report = new CReportControl(box);
        named(report, id);
        layout->addWidget(report, 0, 0);
        return std::make_pair(box, report);
    };
    QGroupBox* box = nullptr;
    std::tie(box, m_pTree) = grid("기준동 설정", kTreeId);
    top->addWidget(box, 1, 0);
    std::tie(box, m_pBaseGrid) = grid("기준동", kBaseGridId);
    top->addWidget(box, 1, 1);
    std::tie(box, m_pMemberGrid) = grid("일반동", kMemberGridId);
    top->addWidget(box, 1, 2);
    top->setRowStretch(1, 1);

    m_icons = TickIcons();
    // The model is given the address of m_icons, a member, so the images last as long as the
    // dialog. They are made before the address is passed on.
    m_pTree->GetModel()->SetImageList(&m_icons);
    m_pTree->SetSortOnHeaderClick(false);
    m_pTree->AddColumn(new CReportColumn(0, QStringLiteral("지명"), 120));
    m_pCheckColumn = m_pTree->AddColumn(new CReportColumn(1, QStringLiteral("체크"), 18, false));
    for (CReportControl* g : {m_pBaseGrid, m_pMemberGrid}) {
        g->AddColumn(new CReportColumn(0, QStringLiteral("시"), 60));
        g->AddColumn(new CReportColumn(1, QStringLiteral("구"), 60));
        g->AddColumn(new CReportColumn(2, QStringLiteral("동"), 60));
    }

    connect(m_pRegister, &QPushButton::clicked, this, [this] { OnRegister(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_pAddType, &QPushButton::clicked, this, [this] { OnAddType(); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // that fills or sets these lists must call the handlers itself.
    connect(m_pCompany, &QComboBox::activated, this, [this](int) { OnCompanyChanged(); });
    connect(m_pFareType, &QComboBox::activated, this, [this](int) { OnFareTypeChanged(); });
    connect(m_pTree, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn* column) { OnTreeClicked(record, column); });
    connect(m_pBaseGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn*) { ShowMembers(record); });
}

CDlgBasicDong::~CDlgBasicDong() = default;

// Gives 0 when nothing is selected, which OnCompanyChanged takes as no company and so reads no
// fare types.
int CDlgBasicDong::ChosenCompany() const
{
    return m_pCompany->currentIndex() < 0 ? 0 : m_pCompany->currentData().toInt();
}

int CDlgBasicDong::ChosenFareType() const
{
    return m_pFareType->currentIndex() < 0 ? 0 : m_pFareType->currentData().toInt();
}

void CDlgBasicDong::ReadControls() { m_strBaseName = m_pBaseName->text(); }

void CDlgBasicDong::WriteControls() { m_pBaseName->setText(m_strBaseName); }

void CDlgBasicDong::OnInitDialog()
{
    m_pAddType->setEnabled(bool(m_fnRunPriceType));
    m_pCompany->clear();
    // The result is kept in a variable because the loop runs over what it holds; looping over a
    // temporary's value could leave the loop with a destroyed object.
    const auto companies = CFareService(m_app).PriceCompanies(m_app.m_nCompanyCode);
    for (const CFareService::tagPriceCompany& c : companies.Value())
        m_pCompany->addItem(c.strName, c.nCompanyID);
    if (m_pCompany->count() > 0) {
        // The first company is the fallback; the operator's own replaces it when the list has it,
        // as findData gives -1 for a code that is missing.
        m_pCompany->setCurrentIndex(0);
        const int own = m_pCompany->findData(m_app.m_nCompanyCode);
        if (own >= 0)
            m_pCompany->setCurrentIndex(own);
    }
    // Called directly because setting the index above sends no activated signal. It must come
    // before LoadBaseDongs, which needs a selected fare type.
    OnCompanyChanged();
    MakeDongTree();
    LoadBaseDongs();
}

void CDlgBasicDong::OnCompanyChanged()
{
    m_pFareType->clear();
    if (ChosenCompany() != 0) {
        const auto types = CFareService(m_app).PriceTypes(ChosenCompany());
        for (const CFareService::tagPriceType& t : types.Value())
            m_pFareType->addItem(t.strName, t.nCode);
    }
    if (m_pFareType->count() > 0)
        m_pFareType->setCurrentIndex(0);
}

void CDlgBasicDong::OnFareTypeChanged() { LoadBaseDongs(); }

void CDlgBasicDong::MakeDongTree()
{
    const auto rows = CFareService(m_app).DongTree();
    BuildDongTree(rows.Value());
}

int CDlgBasicDong::BuildDongTree(const std::vector<CFareService::tagDongRow>& rows)
{
    CReportModel* model = m_pTree->GetModel();
    model->RemoveAllRecords();
    CReportRecord* province = nullptr;
    CReportRecord* city = nullptr;
    // Each row hangs under the latest province or city seen, so parents have to come before their
    // children. With the codes 2, 150, 10100, 3, 10200, dong 10100 goes under city 150, while
    // 10200 goes straight under province 3.
    for (const CFareService::tagDongRow& r : rows) {
        if (IsProvince(r.nCode)) {
            province = model->AddRecord(new CRecordDongGroup(r.nCode, r.strSido, 0));
            // A province's dongs never go under the last city of the one before.
            city = nullptr;
        } else if (IsCity(r.nCode)) {
            auto* row = new CRecordDongGroup(r.nCode, r.strSigungu, 0);
            // A city that comes before any province is put at the top level instead of being
            // dropped.
            city = province ? province->AddChild(row) : model->AddRecord(row);
        } else {
            auto* row = new CRecordDongGroup(r.nCode, r.strDong, 0);
            if (city)
                city->AddChild(row);
            else if (province)
                province->AddChild(row);
            else
                model->AddRecord(row);
        }
    }
    m_pTree->Populate();
    return int(rows.size());
}

void CDlgBasicDong::LoadBaseDongs()
{
    // Checked before the grid is emptied, so without a fare type the rows already shown stay.
    if (m_pFareType->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("타입을 선택하세요!"));
        return;
    }
    m_pBaseGrid->GetModel()->RemoveAllRecords();
    const auto rows = CFareService(m_app).BaseDongs(ChosenCompany(), ChosenFareType());
    for (const CFareService::tagBaseDong& r : rows.Value())
        m_pBaseGrid->AddRecord(new CRecordDongData(r.nID, r.nValue5, r.nValue6, r.strSido, r.strSigungu, r.strDong));
    m_pBaseGrid->Populate();
}

void CDlgBasicDong::ShowMembers(CReportRecord* baseRow)
{
    auto* base = dynamic_cast<CRecordDongData*>(baseRow);
    if (!base)
        return;
    // m_arrMembers points at the rows of this grid, so the two are emptied and filled together.
    // The clicked row belongs to the base grid and is still there for its id to be read below.
    m_pMemberGrid->GetModel()->RemoveAllRecords();
    m_arrMembers.clear();
    const auto rows = CFareService(m_app).BaseDongMembers(ChosenCompany(), ChosenFareType(), base->m_nID);
    for (const CFareService::tagBaseDong& r : rows.Value()) {
        auto* row = new CRecordDongData2(r.nID, r.nValue5, r.nValue6, r.strSido, r.strSigungu, r.strDong);
        m_pMemberGrid->AddRecord(row);
        m_arrMembers.push_back(row);
    }
    m_pMemberGrid->Populate();
}

void CDlgBasicDong::OnTreeClicked(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordDongGroup*>(record);
    // Only the check column reacts, and only on dongs: a click on the name, or on city 150,
    // changes nothing.
    if (!row || !column || column->GetItemIndex() != 1 || row->m_nCode <= kFirstDongCode)
        return;
    ToggleDong(row);
}

void CDlgBasicDong::ToggleDong(CRecordDongGroup* row)
{
    ReadControls();
    SetTick(row, row->m_bChecked ? 0 : 1);
    // On or off, the toggled dong becomes the base district.
    m_nBaseCode = row->m_nCode;
    m_strBaseName = row->m_strName;
    WriteControls();
    m_pTree->RedrawControl();
}

void CDlgBasicDong::OnRegister()
{
    if (m_pFareType->currentIndex() < 0) {
        ShowMessageBox(QStringLiteral("타입이 올바르지 않습니다\n타입을 선택해 주세요"));
        return;
    }
    // The base code is read during this walk, so it is cleared only afterwards. The base grid is
    // then loaded again to show the new entries, and WriteControls empties the name field.
    RegisterChildren(nullptr);
    m_pTree->RedrawControl();
    m_strBaseName.clear();
    m_nBaseCode = 0;
    LoadBaseDongs();
    WriteControls();
}

// Goes down into provinces and cities at once but collects the dongs of this level until the loop
// ends, so deeper groups are registered, and show their message, first. Two cities with ticked
// dongs therefore give two message boxes.
void CDlgBasicDong::RegisterChildren(CReportRecord* parent)
{
    CReportModel* model = m_pTree->GetModel();
    const int n = parent ? parent->GetChildCount() : model->GetRecordCount();
    std::vector<CReportRecord*> dongs;
    for (int i = 0; i < n; ++i) {
        CReportRecord* child = parent ? parent->GetChild(i) : model->GetRecord(i);
        auto* row = dynamic_cast<CRecordDongGroup*>(child);
        if (!row)
            continue;
        if (row->m_nCode < kFirstDongCode)
            RegisterChildren(row);
        else
            dongs.push_back(row);
    }
    // The dongs of a city, or those right under a province or at the top
    // level, each group with its last message.
    RegisterGroup(dongs);
}

void CDlgBasicDong::RegisterGroup(const std::vector<CReportRecord*>& rows)
{
    CFareService fares(m_app);
    QString message;
    int count = 0;
    for (CReportRecord* record : rows) {
        // The static cast holds because RegisterChildren passes on only rows that its dynamic cast
        // has already accepted.
        auto* row = static_cast<CRecordDongGroup*>(record);
        if (!row->m_bChecked)
            continue;
        const CResult<QString> r = fares.RegisterBaseDong(ChosenCompany(), ChosenFareType(), m_nBaseCode, row->m_nCode);
        // Only a successful call counts and replaces the message. If the second of three ticked
        // dongs fails, the box shows the third one's text; if none succeeds, no box appears.
        if (r) {
            message = r.Value();
            ++count;
        }
        SetTick(row, 0);
    }
    if (count > 0)
        ShowMessageBox(message);
}

void CDlgBasicDong::OnAddType()
{
    if (!m_fnRunPriceType)
        return;
    m_fnRunPriceType(this, ChosenCompany());
    // A type added there is chosen here at once; the chosen one stays.
    const int chosen = ChosenFareType();
    // The refill selects the first type, so the code remembered before it is looked up again. If
    // that type is no longer in the list, the first one stays selected.
    OnCompanyChanged();
    const int again = m_pFareType->findData(chosen);
    if (again >= 0)
        m_pFareType->setCurrentIndex(again);
}

/*
 * Searches, adds, edits and deletes section fares, and keeps a second table of distance fares
 * below them. The members are the working state: handlers call ReadControls, change members, then
 * call WriteControls, and FormOf builds service requests from members alone. Three schemes share
 * the window: cost item logins, companies under the new price scheme, and the rest. The first two
 * identify a district by its code, picked in a word popup, while the rest go by the typed names.
 * Section fares follow the chosen company; distance fares always belong to the login company.
 */
#include "fares/CDlgCostTable.h"

#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindWord.h"
#include "controls/CDlgGroupFind.h"
#include "controls/CRecordCostTable.h"
#include "controls/CRecordDistanceCostTable.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "fares/CDlgCostAdd.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CFareService.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>

namespace {

// The index is shared with kFareIds, m_strFare, the amounts sent to the service and those of a
// row, so the order must change in all of them or in none.
const char* const kVehicleNames[CDlgCostTable::kFareCount] = {"오토바이", "다마스", "라보", "밴", "트럭", "지하철"};

QString DistrictLabel(const QString& sido, const QString& gugun, const QString& dong)
{
    return QStringLiteral("%1 %2 %3").arg(sido, gugun, dong);
}

} // namespace

// Lays out the window and connects the signals but loads nothing; OnInitDialog has to follow
// before the lists hold data.
CDlgCostTable::CDlgCostTable(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgCostTable"));
    setWindowTitle(QStringLiteral("요금표"));
    setSizeGripEnabled(true);
    resize(900, 620);

    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto button = [this, &named](const char* caption, int id) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        named(b, id);
        b->setAutoDefault(false);
        return b;
    };
    auto* top = new QGridLayout(this);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("회사"), this), 0, 0);
    m_pCompany = new QComboBox(this);
    named(m_pCompany, kCompanyId);
    form->addWidget(m_pCompany, 0, 1);
    m_pBasic = new QRadioButton(QStringLiteral("기본요금"), this);
    named(m_pBasic, kBasicModeId);
    m_pClient = new QRadioButton(QStringLiteral("거래처요금"), this);
    named(m_pClient, kClientModeId);
    form->addWidget(m_pBasic, 0, 2);
    form->addWidget(m_pClient, 0, 3);
    m_pFareTypeLabel = new QLabel(QStringLiteral("요금타입"), this);
    named(m_pFareTypeLabel, kFareTypeLabelId);
    form->addWidget(m_pFareTypeLabel, 1, 0);
    m_pFareType = new QComboBox(this);
    named(m_pFareType, kFareTypeId);
    form->addWidget(m_pFareType, 1, 1);
    auto* clientLabel = new QLabel(QStringLiteral("거래처"), this);
    named(clientLabel, 2176);
    form->addWidget(clientLabel, 1, 2);
    m_pClientName = new QLineEdit(this);
    named(m_pClientName, kClientNameId);
    form->addWidget(m_pClientName, 1, 3);
    m_pFindClient = button("검색", kFindClientId);
    form->addWidget(m_pFindClient, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("출발동"), this), 2, 0);
    m_pStartEdit = new QLineEdit(this);
    named(m_pStartEdit, kStartId);
    form->addWidget(m_pStartEdit, 2, 1);
    m_pStartLabel = new QLineEdit(this);
    named(m_pStartLabel, kStartLabelId);
    m_pStartLabel->setReadOnly(true);
    form->addWidget(m_pStartLabel, 2, 2, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("도착동"), this), 3, 0);
    m_pDestEdit = new QLineEdit(this);
    named(m_pDestEdit, kDestId);
    form->addWidget(m_pDestEdit, 3, 1);
    m_pDestLabel = new QLineEdit(this);
    named(m_pDestLabel, kDestLabelId);
    m_pDestLabel->setReadOnly(true);
    form->addWidget(m_pDestLabel, 3, 2, 1, 3);
    m_pSearch = button("요금 검색", kSearchId);
    form->addWidget(m_pSearch, 3, 5);
    top->addLayout(form, 0, 0);

    auto* cars = new QGroupBox(QStringLiteral("차종"), this);
    auto* carGrid = new QGridLayout(cars);
    const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    for (int i = 0; i < kFareCount; ++i) {
        carGrid->addWidget(new QLabel(QString::fromUtf8(kVehicleNames[i]), cars), 0, i);
        m_pFare[i] = new QLineEdit(cars);
        named(m_pFare[i], kFareIds[i]);
        m_pFare[i]->setValidator(new QRegularExpressionValidator(digits, m_pFare[i]));
        carGrid->addWidget(m_pFare[i], 1, i);
    }
    m_pSave = button("저장", kSaveId);
    carGrid->addWidget(m_pSave, 1, kFareCount);
    top->addWidget(cars, 1, 0);

    auto* sections = new QGroupBox(QStringLiteral("구간요금"), this);
    auto* sectionGrid = new QGridLayout(sections);
    m_pDelete = button("삭제", kDeleteId);
    sectionGrid->addWidget(m_pDelete, 0, 1);
    m_pGrid = new CReportControl(sections);
    named(m_pGrid, kGridId);
    m_pGrid->SetMultipleSelection(true);
    struct ColumnDef { const char* caption; int width; int align; bool visible; };
    // The order matches the items of a record, and EditSectionFare reads item 0 as the kind and
    // item 1 as the phone. The phone column is hidden, not left out, so that the later columns
    // keep their indexes.
    const ColumnDef columns[] = {
        {"구분", 60, CReportColumn::AlignLeft, true},   {"전화", 80, CReportColumn::AlignRight, false},
        {"출발", 175, CReportColumn::AlignLeft, true},  {"도착", 175, CReportColumn::AlignLeft, true},
        {"오토", 65, CReportColumn::AlignRight, true},  {"다마", 65, CReportColumn::AlignRight, true},
        {"라보", 65, CReportColumn::AlignRight, true},  {"밴", 65, CReportColumn::AlignRight, true},
        {"트럭", 65, CReportColumn::AlignRight, true},  {"지하철", 65, CReportColumn::AlignRight, true},
    };
    int index = 0;
    for (const ColumnDef& c : columns) {
        auto* col = new CReportColumn(index++, QString::fromUtf8(c.caption), c.width, true, -1, true, c.visible);
        col->SetAlignment(c.align);
        m_pGrid->AddColumn(col);
    }
    sectionGrid->addWidget(m_pGrid, 1, 0, 1, 2);
    top->addWidget(sections, 2, 0);
    top->addWidget(new QLabel(QStringLiteral("※ 요금이 없는 구간은 거리요금에 입력된 값으로 접수됩니다."), this), 3, 0);
    BuildDistancePage(top, 4);
    top->setRowStretch(2, 1);
    top->setRowStretch(4, 1);

    // These three edits have their own use for Enter, and the client edit for Down and focus
    // changes as well; eventFilter sees the events before the edits do.
    for (QLineEdit* e : {m_pStartEdit, m_pDestEdit, m_pClientName})
        e->installEventFilter(this);
    connect(m_pSearch, &QPushButton::clicked, this, [this] {
        // LoadSectionFares looks only at the members, so without this read it would search with
        // the previous texts.
        ReadControls();
        LoadSectionFares();
    });
    connect(m_pSave, &QPushButton::clicked, this, [this] { SaveSectionFare(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteSectionFares(); });
    connect(m_pFindClient, &QPushButton::clicked, this, [this] { OnFindClient(); });
    // The clicked and activated signals come from the user only. WriteControls and OnInitDialog
    // can set the buttons and lists without starting these handlers.
    connect(m_pBasic, &QRadioButton::clicked, this, [this] { OnBasicMode(); });
    connect(m_pClient, &QRadioButton::clicked, this, [this] { OnClientMode(); });
    connect(m_pCompany, &QComboBox::activated, this, [this](int) { OnCompanyChanged(); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { EditSectionFare(record); });
    connect(m_pStartEdit, &QLineEdit::textChanged, this, [this] { OnDistrictEdited(0); });
    connect(m_pDestEdit, &QLineEdit::textChanged, this, [this] { OnDistrictEdited(1); });
}

CDlgCostTable::~CDlgCostTable() = default;

bool CDlgCostTable::IsCostItemLogin() const
{
    return CFareService::IsCostItemLogin(m_app.m_nCompanyCode);
}

// Asked afresh each time, because the answer changes with the company list. Without a document it
// is false.
bool CDlgCostTable::IsNewPriceChosen() const
{
    const CPloverDoc* doc = m_app.Document();
    return doc && doc->IsNewPriceCompany(ChosenCompany());
}

// The id travels as the entry's data, so the result does not depend on the order of the list. No
// selection gives 0.
int CDlgCostTable::ChosenCompany() const
{
    return m_pCompany->currentIndex() < 0 ? 0 : m_pCompany->currentData().toInt();
}

// Cost item logins send the position in the list, all others the code stored with the entry. For
// the third entry with code 7 that is 2 in the first case and 7 in the second. An empty list gives
// 0 in both.
int CDlgCostTable::ChosenFareType() const
{
    if (m_pFareType->currentIndex() < 0)
        return 0;
    return IsCostItemLogin() ? m_pFareType->currentIndex() : m_pFareType->currentData().toInt();
}

// Copies only what the window shows. The client id, the two district codes and the province and
// city names have no control and survive the read.
void CDlgCostTable::ReadControls()
{
    m_nFareMode = m_pClient->isChecked() ? 1 : 0;
    m_strClientName = m_pClientName->text();
    m_strStart = m_pStartEdit->text();
    m_strDest = m_pDestEdit->text();
    m_strStartLabel = m_pStartLabel->text();
    m_strDestLabel = m_pDestLabel->text();
    for (int i = 0; i < kFareCount; ++i)
        m_strFare[i] = m_pFare[i]->text();
}

void CDlgCostTable::WriteControls()
{
    m_pBasic->setChecked(m_nFareMode == 0);
    m_pClient->setChecked(m_nFareMode == 1);
    m_pClientName->setText(m_strClientName);
    // The codes follow the members, not the edits' change notices.
    const QSignalBlocker b1(m_pStartEdit), b2(m_pDestEdit);
    // With signals on, writing an empty text would run OnDistrictEdited, which clears the label
    // member before it is written out below.
    m_pStartEdit->setText(m_strStart);
    m_pDestEdit->setText(m_strDest);
    m_pStartLabel->setText(m_strStartLabel);
    m_pDestLabel->setText(m_strDestLabel);
    for (int i = 0; i < kFareCount; ++i)
        m_pFare[i]->setText(m_strFare[i]);
}

// The company list is filled first because IsNewPriceChosen depends on its selection. Then come
// the distance page and the form, and last the scheme decides which controls are shown and
// enabled.
void CDlgCostTable::OnInitDialog()
{
    m_pCompany->clear();
    if (const CPloverDoc* doc = m_app.Document())
        for (const CObjCompany* c : doc->m_arrOurCompany)
            if (c)
                m_pCompany->addItem(c->m_strName, c->m_nCompanyID);
    if (m_pCompany->count() > 0)
        m_pCompany->setCurrentIndex(0);
    // The distance page: every province, none selected, the kind between regions.
    m_pRegion1->clear();
    m_pRegion2->clear();
    if (const CPloverDoc* doc = m_app.Document()) {
        m_pRegion1->addItems(doc->m_arrSido);
        m_pRegion2->addItems(doc->m_arrSido);
    }
    // A combo box selects its first entry by itself when it is filled, so the empty selection has
    // to be restored afterwards.
    m_pRegion1->setCurrentIndex(-1);
    m_pRegion2->setCurrentIndex(-1);
    m_nDistanceKind = 0;
    m_pRegionKind->setChecked(true);
    LoadDistanceCosts();
    WriteControls();

    m_pClientName->setEnabled(false);
    m_pFindClient->setEnabled(false);
    // Tested before the new price scheme, in the same precedence as in ChosenFareType, so the list
    // is filled with the entries that method expects to count by position.
    if (IsCostItemLogin()) {
        m_pBasic->hide();
        m_pClient->hide();
        m_pFareTypeLabel->show();
        m_pFareType->show();
        m_pFareType->clear();
        for (const tagCostType& item : m_app.m_arrCostItems)
            m_pFareType->addItem(item.strName, item.nID);
        if (m_pFareType->count() > 0)
            m_pFareType->setCurrentIndex(0);
    } else if (IsNewPriceChosen()) {
        m_pFareTypeLabel->show();
        m_pFareType->show();
        m_pDelete->hide();
        LoadFareTypes();
    } else {
        m_pFareType->setEnabled(false);
    }
}

// The types belong to the chosen company, so this is run again when the company changes. If the
// company has none, the list stays empty and ChosenFareType returns 0.
void CDlgCostTable::LoadFareTypes()
{
    m_pFareType->clear();
    const auto types = CFareService(m_app).PriceTypes(ChosenCompany());
    for (const CFareService::tagPriceType& t : types.Value())
        m_pFareType->addItem(t.strName, t.nCode);
    if (m_pFareType->count() > 0)
        m_pFareType->setCurrentIndex(0);
}

void CDlgCostTable::EmptyGrid()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    m_pGrid->Populate();
}

void CDlgCostTable::AddRow(CRecordCostTable* row)
{
    m_pGrid->AddRecord(row);
}

// The form as the fare service takes it.
static CFareService::tagFareTableForm FormOf(const CDlgCostTable& d, int loginCompany)
{
    // Mixes members with the live company and fare type lists, so callers run ReadControls first
    // to bring the texts and the mode up to date.
    CFareService::tagFareTableForm f;
    f.nLoginCompany = loginCompany;
    f.bNewPrice = d.IsNewPriceChosen();
    f.nCompany = d.ChosenCompany();
    f.nMode = d.m_nFareMode;
    f.nType = d.ChosenFareType();
    f.nClient = d.m_nClientID;
    f.nStartCode = d.m_nStartCode;
    f.nDestCode = d.m_nDestCode;
    f.strStart = d.m_strStart;
    f.strDest = d.m_strDest;
    f.strStartSido = d.m_strStartSido;
    f.strStartGugun = d.m_strStartGugun;
    f.strDestSido = d.m_strDestSido;
    f.strDestGugun = d.m_strDestGugun;
    return f;
}

// Returns the number of rows found, which OnDistrictEnter uses to decide about the focus. A search
// that was not made gives 0 as well, so 0 alone does not mean that no fare exists.
int CDlgCostTable::LoadSectionFares()
{
    // One name is enough for a search. With neither, nothing is asked and the rows on show stay.
    if (m_strStart.isEmpty() && m_strDest.isEmpty())
        return 0;
    if (m_nFareMode == 1 && m_nClientID == 0) {
        ShowMessageBox(QStringLiteral("거래처를 선택하세요"));
        return 0;
    }
    // Emptied only after the checks, so a refused search does not cost the user the earlier
    // result.
    EmptyGrid();
    const auto rows = CFareService(m_app).SearchSectionFares(FormOf(*this, m_app.m_nCompanyCode));
    for (const CFareService::tagSectionFare& r : rows.Value()) {
        // Rows of the new layout carry company, district codes and type, which EditSectionFare
        // later reads back from the row's keys. The other rows carry the kind and phone texts
        // instead.
        if (r.bNewPriceLayout)
            AddRow(new CRecordCostTable(r.nKey, r.nCompany, r.nStartCode, r.nDestCode, r.nType, r.strStart,
                                        r.strDest, r.nAuto, r.nDamas, r.nLabo, r.nVan, r.nTruck, r.nSubway,
                                        r.nOrigin));
        else
            AddRow(new CRecordCostTable(r.nKey, r.strKind, r.strTel, r.strStart, r.strDest, r.nAuto, r.nDamas,
                                        r.nLabo, r.nVan, r.nTruck, r.nSubway));
    }
    m_pGrid->Populate();
    return int(rows.Value().size());
}

// Checks the form for the scheme in force, sends it, and then answers in one of two ways. The new
// layout reports the outcome, clears the destination and searches again; the other adds the new
// row to the grid directly.
void CDlgCostTable::SaveSectionFare()
{
    ReadControls();
    // Returns nothing, so a check can show its text and leave this void method in a single return
    // statement.
    auto refuse = [](const char* text) { ShowMessageBox(QString::fromUtf8(text), QString(), MB_ICONWARNING); };
    const bool newPrice = IsNewPriceChosen();
    if (IsCostItemLogin()) {
        // The district codes are the key of a cost item's fare.
        if (m_nStartCode == 0)
            return refuse("출발지를 선택해 주세요");
        if (m_nDestCode == 0)
            return refuse("도착지를 선택해 주세요");
    } else {
        // Mode 1 needs a picked client. A name that was only typed does not count, because
        // OnClientEditLeft has set the id back to 0.
        if (m_nFareMode == 1 && m_nClientID < 1) {
            refuse("그룹을 선택해 주세요");
            m_pClientName->setFocus();
            return;
        }
        if (m_strStart.isEmpty())
            return refuse("출발지를 선택해 주세요");
        if (m_strDest.isEmpty())
            return refuse("도착지를 선택해 주세요");
        // ... and of the new fare scheme's.
        if (newPrice && m_nStartCode == 0)
            return refuse("출발지를 선택해 주세요");
        if (newPrice && m_nDestCode == 0)
            return refuse("도착지를 선택해 주세요");
    }
    CFareService::FareAmounts fares{};
    for (int i = 0; i < kFareCount; ++i)
        fares[size_t(i)] = ParseMoney(m_strFare[i]);

    const CFareService::tagFareTableForm form = FormOf(*this, m_app.m_nCompanyCode);
    const CResult<int> r = CFareService(m_app).SaveSectionFare(form, fares);
    if (CFareService::NewPriceLayout(form)) {
        // These two outcomes end without a message from here; the form and the grid stay as they
        // are.
        if (r.CallFailed() || r.Code() == CResultCode::kNoRow)
            return;
        // Shown for success and refusal alike, which is why the test of the result comes after it.
        ShowMessageBox(r.Message());
        // A refused save keeps the form for a correction.
        if (!r)
            return;
        // The start stays in place, so several destinations from one start can be entered in a
        // row. The search below then runs without a destination name or code and shows the fares
        // of that start.
        m_strDest.clear();
        m_strDestLabel.clear();
        m_nDestCode = 0;
        for (QString& f : m_strFare)
            f.clear();
        WriteControls();
        LoadSectionFares();
        return;
    }
    if (!r) {
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QString(), MB_ICONWARNING);
        return;
    }
    // A new basic fare's row shows what a search would show for it.
    const QString kind = m_nFareMode == 1 ? m_strClientName : QStringLiteral("기본");
    // The returned number takes the place of the key that a searched row has, so this row can be
    // edited or deleted without a new search.
    AddRow(new CRecordCostTable(r.Value(), kind, QString(), m_strStart, m_strDest, fares[0], fares[1], fares[2],
                                fares[3], fares[4], fares[5]));
    m_pGrid->Populate();
}

// Sends one request per selected row after a single question, whose default answer is Cancel.
void CDlgCostTable::DeleteSectionFares()
{
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    if (selected.empty()) {
        ShowMessageBox(QStringLiteral("삭제할 레코드를 선택해 주세요"), QString(), MB_ICONWARNING);
        return;
    }
    if (ShowMessageBox(QStringLiteral("삭제 하시겠습니까?"), QString(), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CFareService fares(m_app);
    // The last argument of the delete depends on the login: the position in the cost item list for
    // cost item logins, the fare mode for all others.
    const int positionOrMode = IsCostItemLogin() ? ChosenFareType() : m_nFareMode;
    for (CReportRecord* record : selected) {
        auto* row = dynamic_cast<CRecordCostTable*>(record);
        if (!row)
            continue;
        const CResult<bool> r = fares.DeleteSectionFare(m_app.m_nCompanyCode, row->m_nID, positionOrMode);
        // Hidden only when the call worked and reported a deletion. If the second of three rows is
        // refused, the first and third disappear and the second stays visible.
        if (r && r.Value())
            row->SetVisible(false);
    }
    m_pGrid->Populate();
}

// Hands the row to the amount editor and, once the editor was accepted, writes the new amounts
// into the same record. The grid needs no new search, so the user keeps the place in the list.
void CDlgCostTable::EditSectionFare(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordCostTable*>(record);
    if (!row)
        return;
    const bool costItem = IsCostItemLogin();
    const bool newPrice = IsNewPriceChosen();
    CDlgCostAdd dlg(m_app, this);
    dlg.m_nFareID = row->m_nID;
    // The mode buttons are hidden for cost item logins, so their fares are edited as mode 0.
    dlg.m_nFareMode = costItem ? 0 : m_nFareMode;
    dlg.m_nFareType = costItem || newPrice ? ChosenFareType() : 0;
    // The kind is taken from the cell text, and the item count is checked first in case a record
    // has fewer items.
    dlg.m_strKind = row->GetItemCount() > 0 ? row->GetItem(0)->GetCaption(nullptr) : QString();
    dlg.m_strTel = row->GetItemCount() > 1 ? row->GetItem(1)->GetCaption(nullptr) : QString();
    dlg.m_strStart = row->m_strStart;
    dlg.m_strDest = row->m_strDest;
    // The stored amounts in won, never the thousands the cells show.
    for (int i = 0; i < kFareCount; ++i)
        dlg.m_anFare[i] = row->m_anFare[i];
    // Rows of the new fare scheme's layout: key 2 the company, 3 and 4 the codes.
    if (newPrice) {
        dlg.m_nStartCode = row->m_nKey3;
        dlg.m_nDestCode = row->m_nKey4;
        dlg.m_nCompanyID = row->m_nKey2;
        dlg.m_nClientID = row->m_nID;
    }
    // Has to follow the presets, since it copies them into the editor's controls once.
    dlg.OnInitDialog();
    if (RunCostAdd(dlg) != QDialog::Accepted)
        return;
    // The two district keys are passed back unchanged, because the editor does not alter the
    // section.
    row->Update(QString(), QString(), dlg.m_strStart, dlg.m_strDest, dlg.m_anFare[0], dlg.m_anFare[1],
                dlg.m_anFare[2], dlg.m_anFare[3], dlg.m_anFare[4], dlg.m_anFare[5], row->m_nKey3, row->m_nKey4);
    m_pGrid->RedrawControl();
}

void CDlgCostTable::OnBasicMode()
{
    // The button has already switched when the click arrives, so this read sets the new mode. It
    // also saves the typed texts, which WriteControls would otherwise replace with older member
    // values.
    ReadControls();
    m_nClientID = 0;
    m_strClientName.clear();
    WriteControls();
    m_pClientName->setEnabled(false);
    m_pFindClient->setEnabled(false);
    if (IsNewPriceChosen())
        m_pFareType->setEnabled(true);
}

// Opens the client edit and its search button. Coming from the basic mode the client id is 0, so
// LoadSectionFares refuses to search until a client is picked.
void CDlgCostTable::OnClientMode()
{
    ReadControls();
    m_pClientName->setEnabled(true);
    m_pFindClient->setEnabled(true);
    if (IsNewPriceChosen())
        m_pFareType->setEnabled(false);
}

// Starts the form over for another company: rows, districts and client are dropped, then the
// controls are set up for the new company's scheme and the current mode. The list has already
// changed on entry, so ChosenCompany and IsNewPriceChosen speak of the new company.
void CDlgCostTable::OnCompanyChanged()
{
    ReadControls();
    EmptyGrid();
    const bool keyedByCodes = IsNewPriceChosen() || IsCostItemLogin();
    if (m_nFareMode == 1) {
        // A client picked under the previous company must not be sent along with the new one.
        m_nClientID = 0;
        m_strClientName.clear();
    }
    // Emptied district texts leave no label or code behind.
    m_strStartLabel.clear();
    m_strDestLabel.clear();
    m_strStart.clear();
    m_strDest.clear();
    // Set to 0 by hand, because WriteControls blocks the signals that would let OnDistrictEdited
    // do it.
    m_nStartCode = 0;
    m_nDestCode = 0;
    WriteControls();
    if (m_nFareMode == 1) {
        m_pClientName->setFocus();
        if (keyedByCodes) {
            m_pClientName->setEnabled(true);
            m_pFareType->setEnabled(false);
            m_pDelete->hide();
        } else {
            m_pFareType->setEnabled(true);
            m_pDelete->show();
        }
        return;
    }
    m_pStartEdit->setFocus();
    if (keyedByCodes) {
        m_pClientName->setEnabled(false);
        m_pFareType->setEnabled(true);
        m_pDelete->hide();
        // Only these types depend on the company. The list of a cost item login comes from the
        // application and stays valid.
        if (IsNewPriceChosen())
            LoadFareTypes();
    } else {
        m_pFareType->setEnabled(false);
        m_pDelete->show();
    }
}

int CDlgCostTable::RunCostAdd(CDlgCostAdd& dlg)
{
    // A function set in m_fnRunCostAdd takes the place of the modal run and must return a dialog
    // code, since EditSectionFare compares it with Accepted.
    return m_fnRunCostAdd ? m_fnRunCostAdd(dlg) : m_app.RunModal(dlg);
}

int CDlgCostTable::RunFindBiz(CDlgFindBiz& dlg)
{
    return m_fnRunFindBiz ? m_fnRunFindBiz(dlg) : m_app.RunModal(dlg);
}

// Opens the client search with the typed name and the chosen company. The dialog's result code is
// ignored; the choice is taken over in OnBizPicked.
void CDlgCostTable::OnFindClient()
{
    ReadControls();
    CDlgFindBiz dlg(m_app, this, this);
    dlg.m_strSearch = m_strClientName;
    dlg.m_nCompanyID = ChosenCompany();
    dlg.OnInitDialog();
    RunFindBiz(dlg);
}

void CDlgCostTable::OnBizPicked(int bizID, const QString& name)
{
    m_nClientID = bizID;
    m_strClientName = name;
    // The name to compare with moves along with the pick. Without this OnClientEditLeft would see
    // a changed text when the focus leaves and would drop the id just chosen.
    m_strClientNameBefore = name;
    m_pClientName->setText(name);
}

// Keeps the id and the name together. If a client was picked and its name is then altered by hand,
// leaving the edit sets the id to 0; leaving it with the same text changes nothing.
void CDlgCostTable::OnClientEditLeft()
{
    if (m_pClientName->text() != m_strClientNameBefore)
        m_nClientID = 0;
}

// Side 0 is the start and 1 the destination. Only an emptied edit acts: its code and its label, in
// the member and on screen, go with the text.
void CDlgCostTable::OnDistrictEdited(int side)
{
    QLineEdit* edit = side == 0 ? m_pStartEdit : m_pDestEdit;
    if (!edit->text().isEmpty())
        return;
    if (side == 0) {
        m_nStartCode = 0;
        m_strStartLabel.clear();
        m_pStartLabel->clear();
    } else {
        m_nDestCode = 0;
        m_strDestLabel.clear();
        m_pDestLabel->clear();
    }
}

// Enter does two different things. Where fares go by name it searches at once and, if rows came,
// moves on from start to destination or from destination to the grid. Where they go by code it
// looks the text up in the word popup, and the chosen entry comes back through OnWordSelected.
void CDlgCostTable::OnDistrictEnter(int side)
{
    ReadControls();
    if (!IsCostItemLogin() && !IsNewPriceChosen()) {
        if (LoadSectionFares() > 0) {
            if (side == 0)
                m_pDestEdit->setFocus();
            else
                m_pGrid->GetView()->setFocus();
        }
        return;
    }
    // Remembered because the popup serves both edits and OnWordSelected has no other way to tell
    // which one to fill.
    m_nPopupSide = side;
    QLineEdit* edit = side == 0 ? m_pStartEdit : m_pDestEdit;
    if (!m_pFindWord) {
        m_pFindWord = std::make_unique<CDlgFindWord>(this, this);
        m_pFindWord->Create();
        m_pFindWord->m_strKind = side == 0 ? QStringLiteral("출발지") : QStringLiteral("도착지");
        m_pFindWord->move(edit->mapToGlobal(QPoint(0, edit->height())));
    } else {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    }
    m_pFindWord->SetCompany(m_app.m_nCompanyCode);
    m_pFindWord->SearchUserData(edit->text());
    // Without a match the popup is not opened and the focus is not moved into its list.
    if (m_pFindWord->GetItemCount() > 0) {
        m_pFindWord->show();
        m_pFindWord->List()->setFocus();
        m_pFindWord->FollowParent();
    }
}

void CDlgCostTable::OnWordSelected()
{
    if (!m_pFindWord)
        return;
    // Hidden before the row is checked, so the popup closes even when no usable row was chosen.
    m_pFindWord->hide();
    const int row = m_pFindWord->m_nSelected;
    if (row < 0 || row >= m_pFindWord->GetItemCount())
        return;
    const QString dong = m_pFindWord->GetItemText(row, CDlgFindWord::ColDong);
    const QString sido = m_pFindWord->GetItemText(row, CDlgFindWord::ColSido);
    const QString gugun = m_pFindWord->GetItemText(row, CDlgFindWord::ColSigungu);
    const int code = ParseMoney(m_pFindWord->GetItemText(row, CDlgFindWord::ColDongCode));
    // Must come before the assignments: it refreshes the other fields from the screen, and done
    // later it would overwrite the new district with the text typed for the lookup.
    ReadControls();
    if (m_nPopupSide == 0) {
        m_strStart = dong;
        m_strStartSido = sido;
        m_strStartGugun = gugun;
        m_nStartCode = code;
        m_strStartLabel = DistrictLabel(sido, gugun, dong);
    } else {
        m_strDest = dong;
        m_strDestSido = sido;
        m_strDestGugun = gugun;
        m_nDestCode = code;
        m_strDestLabel = DistrictLabel(sido, gugun, dong);
    }
    WriteControls();
}

void CDlgCostTable::ShowGroups()
{
    // The edit is enabled in client mode only, so the Down key does nothing in basic mode.
    if (!m_pClientName->isEnabled())
        return;
    if (!m_pGroupFind)
        m_pGroupFind = std::make_unique<CDlgGroupFind>(m_app, this, this);
    // Places the popup directly under the edit, one pixel to the left and one below its lower
    // edge, and the next line makes it 30 pixels wider than the edit.
    const QPoint at = m_pClientName->mapToGlobal(QPoint(-1, m_pClientName->height() + 1));
    m_pGroupFind->setGeometry(at.x(), at.y(), m_pClientName->width() + 30, m_pGroupFind->height());
    m_pGroupFind->show();
    m_pGroupFind->List()->setFocus(Qt::OtherFocusReason);
    m_pGroupFind->Search(m_pClientName->text(), m_app.m_nCompanyCode);
}

void CDlgCostTable::OnGroupSelected(int, const QString&)
{
    // A group is no business client: picking one changes nothing here.
}

// Returning true ends the handling of a key here, so neither the edit nor the dialog acts on it as
// well. Other keys pass on to the base class.
bool CDlgCostTable::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_pStartEdit)
                OnDistrictEnter(0);
            else if (watched == m_pDestEdit)
                OnDistrictEnter(1);
            else if (watched == m_pClientName)
                OnFindClient();
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
        if (key == Qt::Key_Down && watched == m_pClientName) {
            ShowGroups();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_pClientName) {
        // The focus events are only observed and still go on to the edit, which needs them for its
        // cursor. The name noted here is what OnClientEditLeft compares with on the way out.
        m_strClientNameBefore = m_strClientName;
    } else if (event->type() == QEvent::FocusOut && watched == m_pClientName) {
        OnClientEditLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgCostTable::BuildDistancePage(QGridLayout* top, int row)
{
    auto* page = new QGroupBox(QStringLiteral("거리 요금"), this);
    auto* grid = new QGridLayout(page);
    auto named = [](QWidget* w, int id) {
        w->setObjectName(QString::number(id));
        return w;
    };
    auto number = [&](int id) {
        auto* e = new QLineEdit(page);
        named(e, id);
        e->setAlignment(Qt::AlignRight);
        // Commas are allowed so that an amount can be typed with its separators; 999,999,999 takes
        // exactly the 11 characters.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]{0,11}")), e));
        return e;
    };
    // Radio buttons exclude each other among those with the same parent. These two belong to the
    // page and the mode buttons to the dialog, so choosing a distance kind does not touch the fare
    // mode.
    m_pRegionKind = new QRadioButton(QStringLiteral(" 지역간요금"), page);
    named(m_pRegionKind, kRegionKindId);
    m_pBasicKind = new QRadioButton(QStringLiteral("기본요금"), page);
    named(m_pBasicKind, kBasicKindId);
    m_pRegion1 = new QComboBox(page);
    named(m_pRegion1, kRegion1Id);
    m_pRegion2 = new QComboBox(page);
    named(m_pRegion2, kRegion2Id);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_pRegionKind);
    kinds->addWidget(m_pBasicKind);
    kinds->addWidget(named(new QLabel(QStringLiteral("지역"), page), 2359));
    kinds->addWidget(m_pRegion1);
    kinds->addWidget(new QLabel(QStringLiteral("<--->"), page));
    kinds->addWidget(m_pRegion2);
    kinds->addStretch(1);
    grid->addLayout(kinds, 0, 0, 1, 3);

    m_pBaseKm = number(kBaseKmId);
    m_pBaseFare = number(kBaseFareId);
    m_pExtraKm = number(kExtraKmId);
    m_pExtraFare = number(kExtraFareId);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(new QLabel(QStringLiteral("기본거리요금"), page));
    amounts->addWidget(m_pBaseKm);
    amounts->addWidget(new QLabel(QStringLiteral("Km까지"), page));
    amounts->addWidget(m_pBaseFare);
    amounts->addWidget(new QLabel(QStringLiteral("원"), page));
    amounts->addWidget(new QLabel(QStringLiteral("추가"), page));
    amounts->addWidget(m_pExtraKm);
    amounts->addWidget(new QLabel(QStringLiteral("Km당"), page));
    amounts->addWidget(m_pExtraFare);
    amounts->addWidget(new QLabel(QStringLiteral("원"), page));
    m_pDistanceSave = new QPushButton(QStringLiteral("저장"), page);
    named(m_pDistanceSave, kDistanceSaveId);
    m_pDistanceSave->setAutoDefault(false);
    m_pDistanceDelete = new QPushButton(QStringLiteral("삭제"), page);
    named(m_pDistanceDelete, kDistanceDeleteId);
    m_pDistanceDelete->setAutoDefault(false);
    amounts->addWidget(m_pDistanceSave);
    amounts->addWidget(m_pDistanceDelete);
    grid->addLayout(amounts, 1, 0, 1, 3);

    m_pDistanceGrid = new CReportControl(page);
    named(m_pDistanceGrid, kDistanceGridId);
    struct ColumnDef { const char* caption; int width; };
    const ColumnDef columns[] = {{"거리", 80}, {"요금", 80}, {"추가", 140}, {"구분", 100}, {"지역", 140}};
    int index = 0;
    for (const ColumnDef& c : columns) {
        auto* col = new CReportColumn(index++, QString::fromUtf8(c.caption), c.width, true);
        col->SetAlignment(CReportColumn::AlignRight);
        m_pDistanceGrid->AddColumn(col);
    }
    grid->addWidget(m_pDistanceGrid, 2, 0, 1, 3);
    top->addWidget(page, row, 0);

    connect(m_pRegionKind, &QRadioButton::clicked, this, [this] { OnDistanceKind(0); });
    connect(m_pBasicKind, &QRadioButton::clicked, this, [this] { OnDistanceKind(1); });
    connect(m_pDistanceSave, &QPushButton::clicked, this, [this] { SaveDistanceFare(); });
    connect(m_pDistanceDelete, &QPushButton::clicked, this, [this] { DeleteDistanceFare(); });
}

// Leaves out the two region lists, which SaveDistanceFare reads directly.
void CDlgCostTable::ReadDistanceControls()
{
    m_nDistanceKind = m_pBasicKind->isChecked() ? 1 : 0;
    m_strBaseKm = m_pBaseKm->text();
    m_strBaseFare = m_pBaseFare->text();
    m_strExtraKm = m_pExtraKm->text();
    m_strExtraFare = m_pExtraFare->text();
}

// Kind 0 is the fare between regions and 1 the basic one. For 0 both lists are enabled and start
// at their first entry, if they have one; for 1 they are disabled with nothing selected, so
// SaveDistanceFare sends empty region names.
void CDlgCostTable::OnDistanceKind(int kind)
{
    ReadDistanceControls();
    m_nDistanceKind = kind;
    m_pRegionKind->setChecked(kind == 0);
    m_pBasicKind->setChecked(kind == 1);
    for (QComboBox* list : {m_pRegion1, m_pRegion2}) {
        list->setCurrentIndex(kind == 0 && list->count() > 0 ? 0 : -1);
        list->setEnabled(kind == 0);
    }
}

// Replaces all rows with the login company's current fares. It runs at the start and after a save
// or delete attempt, so the grid follows the stored state and not what the form assumes.
void CDlgCostTable::LoadDistanceCosts()
{
    m_pDistanceGrid->GetModel()->RemoveAllRecords();
    const auto rows = CFareService(m_app).DistanceFares(m_app.m_nCompanyCode);
    for (const CFareService::tagDistanceFare& r : rows.Value())
        m_pDistanceGrid->AddRecord(new CRecordDistanceCostTable(r.nID, r.nBaseFare, r.nBaseKm, r.nExtraFare,
                                                                r.nExtraKm, r.nKind, r.strRegion1, r.strRegion2));
    m_pDistanceGrid->Populate();
}

// Looks for a stored fare of the same key first, because the result decides between adding and
// changing. The user is asked only in the second case, with Cancel as the default.
void CDlgCostTable::SaveDistanceFare()
{
    ReadDistanceControls();
    CFareService::tagDistanceFare fare;
    fare.nBaseKm = ParseMoney(m_strBaseKm);
    fare.nBaseFare = ParseMoney(m_strBaseFare);
    fare.nExtraKm = ParseMoney(m_strExtraKm);
    fare.nExtraFare = ParseMoney(m_strExtraFare);
    fare.nKind = m_nDistanceKind;
    fare.strRegion1 = m_pRegion1->currentIndex() < 0 ? QString() : m_pRegion1->currentText();
    fare.strRegion2 = m_pRegion2->currentIndex() < 0 ? QString() : m_pRegion2->currentText();

    CFareService fares(m_app);
    const CResult<int> probe = fares.FindDistanceFare(m_app.m_nCompanyCode, fare);
    // Without the answer an add could store a second fare of the same key.
    if (probe.CallFailed()) {
        ShowMessageBox(QStringLiteral("저장된 거리요금을 확인하지 못하여 저장하지 않았습니다.\n다시 저장해 주세요."),
                       QString(), MB_ICONWARNING);
        return;
    }
    // 0 means that nothing is stored yet. Any other value is handed on to SaveDistanceFare and
    // selects the wording of the result message.
    const int stored = probe.Value();
    if (stored != 0
        && ShowMessageBox(QStringLiteral("이미 저장된 값이 있습니다.\n\n현재의 값으로 수정하시겠습니까?"), QString(),
                          MB_OKCANCEL | MB_DEFBUTTON2)
               != IDOK)
        return;
    const CResult<int> r = fares.SaveDistanceFare(m_app.m_nCompanyCode, fare, stored, m_app.m_strUserName);
    // A call that went through can still have changed nothing, so the returned value has to be
    // other than 0 as well.
    const bool done = !r.CallFailed() && r.Value() != 0;
    QString text;
    if (stored != 0)
        text = done ? QStringLiteral("수정하였습니다") : QStringLiteral("수정에 실패하였습니다");
    else
        text = done ? QStringLiteral("저장하였습니다") : QStringLiteral("저장에 실패하였습니다");
    ShowMessageBox(text, QString(), MB_ICONWARNING);
    LoadDistanceCosts();
}

void CDlgCostTable::DeleteDistanceFare()
{
    const QString pick = QStringLiteral("삭제할 거리요금을 클릭하고 삭제 버튼을 클릭하십시오.");
    const std::vector<CReportRecord*> selected = m_pDistanceGrid->GetSelectedRecords();
    // Only the first selected row is deleted. No selection and a row of another type both end in
    // the same hint.
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordDistanceCostTable*>(selected.front());
    if (!row) {
        ShowMessageBox(pick);
        return;
    }
    const CResult<int> r = CFareService(m_app).DeleteDistanceFare(m_app.m_nCompanyCode, row->m_nID,
                                                                  m_app.m_strUserName);
    // A failed call is turned into 0 and so shares the failure message below.
    const int code = r.CallFailed() ? 0 : r.Value();
    // Tested first because -100 is also below 1 and would otherwise be reported as an ordinary
    // failure.
    if (code == -100)
        ShowMessageBox(pick);
    else if (code < 1)
        ShowMessageBox(QStringLiteral("거리요금이 삭제에 실패하였습니다."));
    else
        ShowMessageBox(QStringLiteral("거리요금이 삭제 되었습니다."));
    LoadDistanceCosts();
}

/*
 * Lists the important places of a customer under one of three filters, and hands a chosen place to
 * the order, to customer registration or to the edit dialog. OnInitDialog, a filter click and a
 * registration all end in LoadPlaces, which reads the rows from CCustomerService by m_nCustomerID
 * and m_nFilter. The text search asks the server nothing: it sets the grid's filter over the rows
 * already loaded. A row carries seven text cells in column order, and Cell reads them back when a
 * place leaves the list.
 */
#include "customers/CChildCuInportance.h"

#include "controls/CRecordCuInportance.h"
#include "core/CPloverApp.h"
#include "customers/CDlgCuInporAdd.h"
#include "customers/IImportantPlaceOwner.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItemText.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTreeView>

namespace {

// Reads a text cell by its column index. A missing item or one of another kind gives an empty
// string, so the callers copy cells without checking.
QString Cell(const CRecordCuInportance& row, int index)
{
    auto* item = dynamic_cast<const CReportRecordItemText*>(row.GetItem(index));
    return item ? item->GetValue() : QString();
}

} // namespace

CChildCuInportance::CChildCuInportance(CPloverApp& app, IImportantPlaceOwner* owner, QWidget* parent)
    : QDialog(parent), m_app(app), m_pOwner(owner)
{
    setObjectName(QString::number(IDD));
    if (m_app.m_clrBack.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, m_app.m_clrBack);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    };
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("타입"), this), 0, 0);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"개인", "부서", "거래처"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(captions[i]), this);
        // The group id is the value of m_nFilter, and IDC_OWN + i runs through 1113, 1114 and
        // 1115. The three control ids must therefore stay consecutive and in filter order.
        group->addButton(b, i);
        layout->addWidget(add(IDC_OWN + i, b), 0, 1 + i);
    }
    layout->addWidget(new QLabel(QStringLiteral("검색어"), this), 0, 4);
    m_editSearch = new QLineEdit(this);
    layout->addWidget(add(IDC_SEARCH, m_editSearch), 0, 5);
    layout->addWidget(new QLabel(QStringLiteral("* 리셋은 검색어가 없는 상태에서 엔터키를 누르세요."), this), 0, 6);
    m_pGrid = new CReportControl(this);
    layout->addWidget(add(IDC_GRID, m_pGrid), 1, 0, 1, 7);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(6, 1);

    m_editSearch->installEventFilter(this);
    // idClicked follows a user's click but not setChecked, so writeControls can set a button
    // without starting a load.
    connect(group, &QButtonGroup::idClicked, this, [this](int) { LoadPlaces(); });
    connect(m_pGrid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* r, CReportColumn*, const QPoint& at) { OnRowRClicked(r, at); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnRowDblClicked(r); });
    // The command travels as the action's data. A menu closed without a choice gives no action,
    // which becomes 0.
    m_fnRunMenu = [](QMenu& menu, const QPoint& at) {
        const QAction* a = menu.exec(at);
        return a ? a->data().toInt() : 0;
    };
    m_pfnRunModal = [](QDialog& dlg) { return dlg.exec(); };
}

CChildCuInportance::~CChildCuInportance() = default;

void CChildCuInportance::OnInitDialog()
{
    m_pGrid->SetHeaderMenuEnabled(false);
    m_pGrid->GetView()->setRootIsDecorated(false);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"거래처명", 110}, {"담당자", 75}, {"부서", 70}, {"전화1", 80},
                   {"전화2", 80},     {"동 이름", 80}, {"약도", 250}};
    // The table above needs kCells entries, in the order LoadPlaces fills the cells and Cell reads
    // them.
    for (int i = 0; i < CRecordCuInportance::kCells; ++i)
        m_pGrid->AddColumn(new CReportColumn(i, QString::fromUtf8(columns[i].caption), columns[i].width, true));
    // The buttons have to show m_nFilter before LoadPlaces, which reads the filter back from them;
    // with the default 2 the third button is checked.
    writeControls();
    m_pGrid->Populate();
    LoadPlaces();
}

void CChildCuInportance::readControls()
{
    // With no button checked m_nFilter keeps its value.
    for (int i = 0; i < 3; ++i)
        if (static_cast<QRadioButton*>(Control(IDC_OWN + i))->isChecked())
            m_nFilter = i;
    m_strSearch = m_editSearch->text();
}

void CChildCuInportance::writeControls()
{
    // A filter outside 0 to 2 has no button, and the lookup would give a null pointer.
    if (m_nFilter >= 0 && m_nFilter < 3)
        static_cast<QRadioButton*>(Control(IDC_OWN + m_nFilter))->setChecked(true);
    m_editSearch->setText(m_strSearch);
}

void CChildCuInportance::LoadPlaces()
{
    // The old rows go before the customer is tested, so one customer's places never stay listed
    // for another.
    m_pGrid->GetModel()->RemoveAllRecords();
    if (m_nCustomerID == 0)
        return;
    // The checked button wins over m_nFilter here. Code that sets the member must call
    // writeControls first, or its value is overwritten.
    readControls();
    const auto places = CCustomerService(m_app).ImportantPlaces(m_nCustomerID, m_nFilter);
    for (const CCustomerService::tagImportantPlaceRow& p : places.Value())
        m_pGrid->AddRecord(new CRecordCuInportance(
            p.nPlaceID, {p.strName, p.strContact, p.strDept, p.strTel, p.strTel2, p.strDong, p.strMap}, p.nX, p.nY,
            p.strCode1, p.strCode2, p.nRegistered));
    // A fresh list starts unfiltered: the search text goes from the member, the edit and the grid
    // alike.
    m_strSearch.clear();
    m_editSearch->clear();
    m_pGrid->SetFilterText(QString());
    m_pGrid->Populate();
}

void CChildCuInportance::OnSearchEnter()
{
    readControls();
    m_pGrid->SetFilterText(m_strSearch);
    m_pGrid->Populate();
    // The edit is emptied while the grid keeps its filter. A second Enter then finds an empty text
    // and sets an empty filter, which is the reset the label describes.
    m_strSearch.clear();
    m_editSearch->clear();
}

void CChildCuInportance::OnRowRClicked(CReportRecord* pRecord, const QPoint& globalPos)
{
    const auto* row = dynamic_cast<const CRecordCuInportance*>(pRecord);
    if (!row) // a group row, or no row at all
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("출발지로 이동"))->setData(int(ID_MOVE_START));
    menu.addAction(QStringLiteral("도착지로 이동"))->setData(int(ID_MOVE_DEST));
    // Registering is offered only for a place that is not yet a customer; OnMenuCommand tests this
    // again, as it can be called without the menu.
    if (!row->IsRegistered())
        menu.addAction(QStringLiteral("고객으로 등록"))->setData(int(ID_REGISTER));
    const int command = m_fnRunMenu ? m_fnRunMenu(menu, globalPos) : 0;
    if (command)
        OnMenuCommand(command, *row);
}

void CChildCuInportance::OnMenuCommand(int command, const CRecordCuInportance& row)
{
    if (command == ID_MOVE_START || command == ID_MOVE_DEST) {
        if (!m_pOwner)
            return;
        // The service's row is rebuilt from the record: the texts from cells 0 to 6, the rest from
        // its members.
        CCustomerService::tagImportantPlaceRow p;
        p.nPlaceID = row.m_nPlaceID;
        p.strName = Cell(row, 0);
        p.strContact = Cell(row, 1);
        p.strDept = Cell(row, 2);
        p.strTel = Cell(row, 3);
        p.strTel2 = Cell(row, 4);
        p.strDong = Cell(row, 5);
        p.strMap = Cell(row, 6);
        p.strCode1 = row.m_strText1;
        p.strCode2 = row.m_strText2;
        p.nX = row.m_nPosX;
        p.nY = row.m_nPosY;
        // This is the record's own m_nCustomerID, not the page's member of the same name.
        p.nRegistered = row.m_nCustomerID;
        // The second argument is true for the start and false for the destination.
        m_pOwner->OnImportantPlaceMoved(p, command == ID_MOVE_START);
    } else if (command == ID_REGISTER && !row.IsRegistered()) {
        if (CCustomerService(m_app).RegisterPlaceAsCustomer(row.m_nPlaceID)) {
            AfxMessageBox(QStringLiteral("고객으로 등록 되었습니다."));
            // The reload removes the records the list held, so row must not be used after this
            // call.
            LoadPlaces();
        }
    }
}

void CChildCuInportance::OnRowDblClicked(CReportRecord* pRecord)
{
    const auto* row = dynamic_cast<const CRecordCuInportance*>(pRecord);
    if (!row)
        return;
    CDlgCuInporAdd dlg(m_app, this, this);
    // The dialog works on copies, so typing in it does not alter the row in the list.
    dlg.m_nCustomerID = m_nCustomerID;
    dlg.m_nBizID = m_nBizID;
    dlg.m_strCustomerName = m_strCustomerName;
    dlg.m_nPlaceID = row->m_nPlaceID;
    dlg.m_strName = Cell(*row, 0);
    dlg.m_strManager = Cell(*row, 1);
    dlg.m_strDept = Cell(*row, 2);
    dlg.m_strTel1 = Cell(*row, 3);
    dlg.m_strTel2 = Cell(*row, 4);
    dlg.m_strDong = Cell(*row, 5);
    dlg.m_strMapText = Cell(*row, 6);
    // the stored position goes back unchanged unless a dong is picked
    dlg.m_nPosX = row->m_nPosX;
    dlg.m_nPosY = row->m_nPosY;
    dlg.OnInitDialog();
    // The dialog lives on the stack, so the runner must not return before the dialog has finished,
    // as exec() ensures.
    if (m_pfnRunModal)
        m_pfnRunModal(dlg);
}

bool CChildCuInportance::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here, so neither the edit nor the dialog handles Enter as
    // well. Both the main Enter key and the one on the keypad count.
    if (watched == m_editSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnSearchEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

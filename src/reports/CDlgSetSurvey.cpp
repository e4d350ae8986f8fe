/*
 * Choosing a group drives the grid: OnGroupChanged stores the group and LoadSurveys lists its
 * surveys. The fields on the left are a form that OnSaveSurvey sends and then clears through
 * OnNewSurvey. In the grid, a click in the first column switches whether a survey is shown, and a
 * click elsewhere opens it in CDlgLoadSurvey. DoDataExchange moves the form between controls and
 * members, so it has to run before the members are used. Setup waits for the first show, and
 * m_bInitDone marks its end.
 */
#include "reports/CDlgSetSurvey.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordSurvey.h"
#include "controls/CheckIcon.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "reports/CDlgLoadSurvey.h"
#include "services/CMessagingService.h"
#include "services/CSurveyService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

namespace {
// This entry stands for no group. OnGroupChanged recognises it by its text, so list and test have
// to share this constant.
const QString kNoGroup = QStringLiteral("선택");

// No button may be the default one: Enter in a choice field also reaches the dialog, which would
// click a default button on top of the handler for returnPressed.
QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
} // namespace

CDlgSetSurvey::CDlgSetSurvey(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("Dialog"));
    CPloverApp::PaintDialogBackground(this);
    resize(1100, 440);

    m_group = new QComboBox(this);
    m_group->setObjectName(QString::number(IDC_GROUP));
    m_title = new QPlainTextEdit(this);
    m_title->setObjectName(QString::number(IDC_TITLE));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    auto* save = Button(this, IDC_SAVE, QStringLiteral("추가 / 수정"));
    auto* fresh = Button(this, IDC_NEW, QStringLiteral("새로작성"));
    auto* confirm = Button(this, IDC_CONFIRM, QStringLiteral("확인"));
    auto* close = Button(this, 2, QStringLiteral("닫기"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("그룹"), this), 0, 0);
    fields->addWidget(m_group, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("제목"), this), 1, 0, Qt::AlignTop);
    fields->addWidget(m_title, 1, 1);
    for (int i = 0; i < int(m_choices.size()); ++i) {
        m_choices[i] = new QLineEdit(this);
        m_choices[i]->setObjectName(QString::number(kChoiceIds[i]));
        // The labels count from one and the fields from zero. Rows 0 and 1 hold group and title,
        // so choice i sits in row 2 + i; ten choices fill rows 2 to 11, just above the buttons in
        // row 12.
        fields->addWidget(new QLabel(QString::number(i + 1), this), 2 + i, 0);
        fields->addWidget(m_choices[i], 2 + i, 1);
        // Enter in a choice closes the dialog, as the OK path does.
        connect(m_choices[i], &QLineEdit::returnPressed, this, [this] {
            // The members are filled before accept so that the opener can read the typed values
            // once the dialog has closed.
            DoDataExchange(true);
            accept();
        });
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {save, fresh, confirm, close})
        buttons->addWidget(b);
    fields->addLayout(buttons, 12, 0, 1, 2);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 0);
    layout->addWidget(m_grid, 1);

    connect(m_group, &QComboBox::currentIndexChanged, this, [this] {
        // Index changes during setup are ignored; only a choice made afterwards loads surveys.
        if (m_bInitDone)
            OnGroupChanged();
    });
    connect(save, &QPushButton::clicked, this, &CDlgSetSurvey::OnSaveSurvey);
    connect(fresh, &QPushButton::clicked, this, &CDlgSetSurvey::OnNewSurvey);
    connect(confirm, &QPushButton::clicked, this, &CDlgSetSurvey::OnConfirm);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CReportControl::rowClicked, this, &CDlgSetSurvey::OnGridClick);
}

CDlgSetSurvey::~CDlgSetSurvey()
{
    // The icon vector is a member and dies before the child grid does, so the pointer to it is
    // withdrawn first.
    m_grid->GetModel()->SetImageList(nullptr);
}

void CDlgSetSurvey::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetSurvey::OnInitDialog()
{
    // This puts values that the opener may have preset in the members into the fields; the other
    // direction would wipe them with empty controls.
    DoDataExchange(false);
    LoadGroups();
    // Icon 0 a hidden survey, 1 a shown one.
    m_icons = {CheckIcon(false), CheckIcon(true)};
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->SetAutoColumnSizing(false);
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("선택"), 20, false))->SetAlignment(CReportColumn::AlignCenter);
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("제목"), 80, false));
    // Choice i is item 2 + i of the record, after the shown mark and the title, so the column
    // headed 10 reads item 11.
    for (int i = 0; i < 10; ++i)
        m_grid->AddColumn(new CReportColumn(2 + i, QString::number(i + 1), 80, false));
    m_grid->Populate();
    // Set last, so that group changes count only when the columns are in place. The grid stays
    // empty until a group is chosen.
    m_bInitDone = true;
}

// True reads the form into the members, false writes the members to the form. The group is not
// part of it; OnGroupChanged tracks that.
void CDlgSetSurvey::DoDataExchange(bool save)
{
    if (save) {
        m_strTitle = m_title->toPlainText();
        for (int i = 0; i < int(m_choices.size()); ++i)
            m_strChoice[i] = m_choices[i]->text();
        return;
    }
    m_title->setPlainText(m_strTitle);
    for (int i = 0; i < int(m_choices.size()); ++i)
        m_choices[i]->setText(m_strChoice[i]);
}

// Adding the first item to an empty combo box selects it and would signal an index change. The
// blocker covers this and the clear.
void CDlgSetSurvey::LoadGroups()
{
    const QSignalBlocker block(m_group);
    m_group->clear();
    m_group->addItem(kNoGroup);
    const CResult<std::vector<int>> ids = CMessagingService(m_app).CoGroupIDs();
    for (int id : ids.Value())
        m_group->addItem(QString::number(id));
    m_group->setCurrentIndex(0);
}

void CDlgSetSurvey::OnGroupChanged()
{
    const QString text = m_group->currentText();
    // The id is taken from the item text, since LoadGroups stores no item data. It must be set
    // before LoadSurveys, which reads it.
    m_nGroupID = ParseAmount(text);
    if (text != kNoGroup)
        LoadSurveys();
}

// It lists the surveys of m_nGroupID, hidden ones included, with bShow mapped to icon 1 or 0.
void CDlgSetSurvey::LoadSurveys()
{
    m_grid->GetModel()->RemoveAllRecords();
    const auto rows = CSurveyService(m_app).Surveys(m_nGroupID);
    for (const CSurveyService::tagSurvey& s : rows.Value())
        m_grid->AddRecord(new CRecordSurvey(s.nSurveyID, s.strTitle,
                                            QStringList(s.choices.begin(), s.choices.end()), s.bShow ? 1 : 0));
    m_grid->Populate();
}

// Zeroing the id along with the texts keeps the next save from being sent under the previous
// survey's id.
void CDlgSetSurvey::OnNewSurvey()
{
    m_strTitle.clear();
    for (QString& c : m_strChoice)
        c.clear();
    m_nSurveyID = 0;
    DoDataExchange(false);
}

void CDlgSetSurvey::OnSaveSurvey()
{
    DoDataExchange(true);
    CSurveyService::Choices choices;
    // The target array must be at least as long as m_strChoice, because std::copy does not check
    // the room.
    std::copy(m_strChoice.begin(), m_strChoice.end(), choices.begin());
    const CResult<int> saved = CSurveyService(m_app).SaveSurvey(m_nSurveyID, m_nGroupID, m_strTitle, choices);
    // What is refused is decided by the service, and its message is shown as it comes. Returning
    // here keeps the form filled so the input can be corrected and saved again.
    if (!saved) {
        AfxMessageBox(saved.Message(), MB_ICONWARNING);
        return;
    }
    // The form is cleared only after a successful save, and the reload brings the new or changed
    // survey into the grid.
    OnNewSurvey();
    LoadSurveys();
}

void CDlgSetSurvey::OnConfirm()
{
    DoDataExchange(true);
}

QVector<CRecordSurvey*> CDlgSetSurvey::Rows() const
{
    QVector<CRecordSurvey*> rows;
    const CReportModel* model = m_grid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordSurvey*>(model->GetRecord(i)))
            rows.append(row);
    return rows;
}

// When m_pfnRunModal is set it takes the place of the application's modal run, and its result is
// returned in the same way.
int CDlgSetSurvey::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

void CDlgSetSurvey::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordSurvey*>(record);
    if (!row || !column)
        return;
    if (column->GetItemIndex() != 0) {
        // The preview lives on the stack, so RunModal has to return only when the dialog is
        // finished. The id is assigned before it because the survey is loaded on the first show.
        CDlgLoadSurvey preview(m_app, this);
        preview.m_nSurveyID = row->m_nSurveyID;
        RunModal(preview);
        return;
    }
    const int show = row->m_bShow ? 0 : 1;
    // The server is asked first and the row follows only on success, so the icon does not show a
    // state that was not stored. A shown survey (1) is sent as 0, and then flag and cell both take
    // 0.
    if (!CSurveyService(m_app).SetShown(row->m_nSurveyID, show))
        return; // not changed: the row stays
    row->m_bShow = show;
    static_cast<CMessageRecordItemBOOL*>(row->GetItem(0))->SetValue(show, 0, 2);
    m_grid->RedrawControl();
}

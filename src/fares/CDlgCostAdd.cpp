/*
 * Changes the six vehicle amounts of one section fare. The opener fills the public members, calls
 * OnInitDialog to copy them into the controls and then runs the dialog. OnSave takes the same way
 * back, from controls to members to a request for the fare service, and closes only when the
 * service agrees. After an accepted run the members therefore hold the amounts that were sent.
 */
#include "fares/CDlgCostAdd.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CFareService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {
// The position in this list is the vehicle's index everywhere: in kFareIds, m_pFare, m_anFare and
// the fares of the request. Reordering one of them alone would put amounts under the wrong
// vehicle.
const char* const kVehicleNames[CDlgCostAdd::kFareCount] = {"오토바이", "다마스", "라보", "밴", "트럭", "지하철"};
}

CDlgCostAdd::CDlgCostAdd(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgCostAdd"));
    setWindowTitle(QStringLiteral("요금표 추가"));
    auto* grid = new QGridLayout(this);
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        return e;
    };
    grid->addWidget(new QLabel(QStringLiteral("출발지"), this), 0, 0);
    m_pStart = edit(kStartId);
    grid->addWidget(m_pStart, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("도착지"), this), 1, 0);
    m_pDest = edit(kDestId);
    grid->addWidget(m_pDest, 1, 1, 1, 3);
    const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    for (int i = 0; i < kFareCount; ++i) {
        // Two vehicles share a row, each with a label and an edit. Index 3 gives row 2 + 1 = 3 and
        // label column 2, with its edit in column 3; the last, index 5, lands in row 4, which
        // leaves row 5 to the button.
        grid->addWidget(new QLabel(QString::fromUtf8(kVehicleNames[i]), this), 2 + i / 2, (i % 2) * 2);
        m_pFare[i] = edit(kFareIds[i]);
        m_pFare[i]->setAlignment(Qt::AlignCenter);
        // Nine digits at most keep an amount within a 32-bit int.
        m_pFare[i]->setValidator(new QRegularExpressionValidator(digits, m_pFare[i]));
        grid->addWidget(m_pFare[i], 2 + i / 2, (i % 2) * 2 + 1);
    }
    m_pSave = new QPushButton(QStringLiteral("추가"), this);
    m_pSave->setObjectName(QString::number(kSaveId));
    m_pSave->setDefault(true);
    grid->addWidget(m_pSave, 5, 0, 1, 4);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
}

// Overwrites the members with what the controls show. Codes, ids and the fare type have no control
// and keep the opener's values.
void CDlgCostAdd::ReadControls()
{
    m_strStart = m_pStart->text();
    m_strDest = m_pDest->text();
    for (int i = 0; i < kFareCount; ++i)
        m_anFare[i] = ParseMoney(m_pFare[i]->text());
}

void CDlgCostAdd::WriteControls()
{
    m_pStart->setText(m_strStart);
    m_pDest->setText(m_strDest);
    for (int i = 0; i < kFareCount; ++i)
        m_pFare[i]->setText(QString::number(m_anFare[i]));
}

// Call this after all presets are set, since it copies them once; a member changed later would not
// show, and ReadControls would overwrite it on save. Any fare mode other than 0 gets the client
// title, and m_strKind goes into the brackets: mode 0 with "기본" reads "기본요금 수정[기본]".
void CDlgCostAdd::OnInitDialog()
{
    WriteControls();
    setWindowTitle((m_nFareMode != 0 ? QStringLiteral("고객별요금 수정[%1]") : QStringLiteral("기본요금 수정[%1]"))
                       .arg(m_strKind));
    m_pSave->setText(QStringLiteral("수 정"));
    // The two names identify the section and are not up for change here. Disabled edits still
    // return their text, so ReadControls gets the preset names back.
    m_pStart->setEnabled(false);
    m_pDest->setEnabled(false);
}

void CDlgCostAdd::OnSave()
{
    ReadControls();
    const CPloverDoc* doc = m_app.Document();
    CFareService::tagFareEdit e;
    e.nLoginCompany = m_app.m_nCompanyCode;
    // Goes by the fare's company, not the login company, and is false when there is no document.
    e.bNewPrice = doc && doc->IsNewPriceCompany(m_nCompanyID);
    e.nMode = m_nFareMode;
    e.nFareId = m_nFareID;
    e.nType = m_nFareType;
    e.nCompany = m_nCompanyID;
    e.nClient = m_nClientID;
    e.nStartCode = m_nStartCode;
    e.nDestCode = m_nDestCode;
    e.strStart = m_strStart;
    e.strDest = m_strDest;
    for (int i = 0; i < kFareCount; ++i)
        e.fares[size_t(i)] = m_anFare[i];
    const CResult<int> r = CFareService(m_app).EditSectionFare(e);
    if (!r) {
        // A failed call has shown its diagnostics; a refusal says why.
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QString(), MB_ICONWARNING);
        return;
    }
    // Must name the base class: the override below calls OnSave, so a plain accept() would send
    // the change again instead of closing.
    QDialog::accept();
}

// Enter on the form saves, as the default button does.
void CDlgCostAdd::accept()
{
    OnSave();
}

/*
 * Lets the user edit the four won amounts of the company in m_app. The first show loads them
 * through COfficeService into the int and text members, and DoDataExchange carries the texts
 * between those members and the edits in either direction. OnSave goes the other way: edits to
 * texts, texts to ints, ints to the service. Enter is kept from closing the dialog in three
 * places, eventFilter, keyPressEvent and the empty accept(), and a save closes it after the
 * service has stored the amounts.
 */
#include "admin/CDlgSetCostType.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Index 0 to 3 means A to D here and in m_pEdit, the captions and the local arrays of
// DoDataExchange and OnEnterIn; the orders must stay the same.
constexpr int kEditIds[4] = {CDlgSetCostType::IDC_TYPE_A, CDlgSetCostType::IDC_TYPE_B,
                             CDlgSetCostType::IDC_TYPE_C, CDlgSetCostType::IDC_TYPE_D};
}

CDlgSetCostType::CDlgSetCostType(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("요금타입 설정"));
    CPloverApp::PaintDialogBackground(this);

    auto* grid = new QGridLayout(this);
    const char* captions[4] = {"A-Type", "B-Type", "C-Type", "D-Type"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), i, 0);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(kEditIds[i]));
        edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        grid->addWidget(edit, i, 1);
        // the amounts are in won
        grid->addWidget(new QLabel(QStringLiteral("원"), this), i, 2);
        m_pEdit[size_t(i)] = edit;
    }
    m_pSave = new QPushButton(QStringLiteral("저장"), this);
    m_pSave->setObjectName(QString::number(IDC_SAVE));
    m_pSave->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("IDCANCEL"));
    close->setAutoDefault(false);
    grid->addWidget(m_pSave, 4, 0);
    grid->addWidget(close, 4, 1, 1, 2);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_pSave, &QPushButton::clicked, this, &CDlgSetCostType::OnSave);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSetCostType::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetCostType::OnInitDialog()
{
    // Set first, so that a direct call before showing is not repeated by showEvent, which would
    // overwrite typed amounts with the stored ones.
    m_bInitDone = true;
    LoadCostTypes();
}

void CDlgSetCostType::LoadCostTypes()
{
    const CResult<std::array<int, 4>> r = COfficeService(m_app).LoadCostTypes(m_app.m_nCompanyCode);
    // On a failed load the members keep what they had, at first 0 and empty texts, and the edits
    // show that.
    if (r) {
        m_nTypeA = (*r)[0];
        m_nTypeB = (*r)[1];
        m_nTypeC = (*r)[2];
        m_nTypeD = (*r)[3];
        m_strTypeA = FormatMoney(m_nTypeA);
        m_strTypeB = FormatMoney(m_nTypeB);
        m_strTypeC = FormatMoney(m_nTypeC);
        m_strTypeD = FormatMoney(m_nTypeD);
    }
    DoDataExchange(false);
}

void CDlgSetCostType::DoDataExchange(bool save)
{
    QString* texts[4] = {&m_strTypeA, &m_strTypeB, &m_strTypeC, &m_strTypeD};
    for (int i = 0; i < 4; ++i) {
        if (save)
            *texts[i] = m_pEdit[size_t(i)]->text();
        else
            m_pEdit[size_t(i)]->setText(*texts[i]);
    }
}

void CDlgSetCostType::OnSave()
{
    DoDataExchange(true);
    // All four are parsed again here, because an amount left by mouse or Tab did not go through
    // OnEnterIn.
    m_nTypeA = ParseMoney(m_strTypeA);
    m_nTypeB = ParseMoney(m_strTypeB);
    m_nTypeC = ParseMoney(m_strTypeC);
    m_nTypeD = ParseMoney(m_strTypeD);
    const CResult<> r =
        COfficeService(m_app).SaveCostTypes(m_app.m_nCompanyCode, {m_nTypeA, m_nTypeB, m_nTypeC, m_nTypeD});
    if (!r) {
        // Not stored: the dialog stays open with what was typed.
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QStringLiteral("알림"), MB_ICONWARNING);
        return;
    }
    // accept() is overridden to do nothing, so the dialog has to be closed with done().
    done(QDialog::Accepted);
}

void CDlgSetCostType::OnEnterIn(int index)
{
    // All four texts are fetched first, since the write-back below sets all four edits; otherwise
    // amounts typed in the others would be replaced by older text.
    DoDataExchange(true);
    QString* texts[4] = {&m_strTypeA, &m_strTypeB, &m_strTypeC, &m_strTypeD};
    int* values[4] = {&m_nTypeA, &m_nTypeB, &m_nTypeC, &m_nTypeD};
    *values[index] = ParseMoney(*texts[index]);
    *texts[index] = FormatMoney(*values[index]);
    DoDataExchange(false);
    if (index < 3)
        m_pEdit[size_t(index + 1)]->setFocus();
    else
        m_pSave->setFocus();
}

bool CDlgSetCostType::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 4; ++i) {
                if (watched == m_pEdit[size_t(i)]) {
                    OnEnterIn(i);
                    // Returning true ends the key press here, so neither the edit nor the dialog
                    // sees it.
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgSetCostType::keyPressEvent(QKeyEvent* event)
{
    // Enter elsewhere does nothing; Esc still closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

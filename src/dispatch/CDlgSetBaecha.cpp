/*
 * Lets the operator choose the default dispatch group from the server's list. The first show fills
 * the combo box, with each group's id as item data, and selects the id held in the application
 * object. OK writes the choice to that object and to the profile; closing the dialog changes
 * neither.
 */
#include "dispatch/CDlgSetBaecha.h"

#include "core/CPloverApp.h"
#include "platform/CProfile.h"
#include "services/CDispatchService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CDlgSetBaecha::CDlgSetBaecha(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("배차그룹 설정"));
    setSizeGripEnabled(true);
    CPloverApp::PaintDialogBackground(this);

    m_cmbGroup = new QComboBox(this);
    m_cmbGroup->setObjectName(QString::number(IDC_COMBO_GROUP));
    // Enter closes nothing: no button is the default.
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QString::number(IDC_OK));
    ok->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("기본배차그룹 설정"), this), 0, 0, 1, 2);
    layout->addWidget(m_cmbGroup, 1, 0, 1, 2);
    layout->addWidget(ok, 2, 0);
    layout->addWidget(close, 2, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSetBaecha::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetBaecha::OnInitDialog()
{
    m_bInitialised = true;
    LoadGroups();
}

// Clearing first makes a repeated call rebuild the list instead of appending to it.
void CDlgSetBaecha::LoadGroups()
{
    m_cmbGroup->clear();
    m_cmbGroup->addItem(QStringLiteral("선택"), 0);
    // A failed call (its boxes shown) leaves "선택" alone.
    const auto groups = CDispatchService(m_app).BaechaGroups();
    for (const CDispatchService::tagBaechaGroup& g : groups.Value())
        m_cmbGroup->addItem(g.strName, g.nGroupID);
    // Starts at -1 so that an id missing from the list selects nothing. A stored 0 matches "선택" at
    // index 0; a stored 7 that the server no longer lists leaves the box blank, and OK would then
    // store 0.
    int selected = -1;
    for (int i = 0; i < m_cmbGroup->count(); ++i)
        if (m_cmbGroup->itemData(i).toInt() == m_app.m_nDefaultBaechaGroup)
            selected = i;
    m_cmbGroup->setCurrentIndex(selected);
}

void CDlgSetBaecha::OnBnClickedOk()
{
    // Nothing selected stores 0, no group.
    const int i = m_cmbGroup->currentIndex();
    m_app.m_nDefaultBaechaGroup = i < 0 ? 0 : m_cmbGroup->itemData(i).toInt();
    // The login name is the key, so operators sharing a computer keep separate defaults.
    CProfile::WriteProfileInt(QStringLiteral("DefaultBaechaGroup"), m_app.m_strLoginName,
                              m_app.m_nDefaultBaechaGroup);
    accept();
}

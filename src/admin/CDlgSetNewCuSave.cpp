/*
 * Asks with two radio buttons how a new customer is saved and leaves the answer in m_nChoice.
 * showEvent ticks the button for the preset choice on the first show alone; after that, a changed
 * m_nChoice reaches the buttons through writeControls(). OK stores the ticked id and accepts,
 * cancel rejects without touching m_nChoice.
 */
#include "admin/CDlgSetNewCuSave.h"
#include "core/CPloverApp.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

CDlgSetNewCuSave::CDlgSetNewCuSave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("신규고객 등록방법"));
    CPloverApp::PaintDialogBackground(this);

    m_group = new QButtonGroup(this);
    auto* first = new QRadioButton(QStringLiteral("고객저장 후 신규등록"), this);
    first->setObjectName(QString::number(IDC_RADIO_FIRST));
    auto* second = new QRadioButton(QStringLiteral("출발지정보로 고객저장"), this);
    second->setObjectName(QString::number(IDC_RADIO_SECOND));
    // Button ids double as m_nChoice: 0 is the first button, 1 the second.
    m_group->addButton(first, 0);
    m_group->addButton(second, 1);

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(ok, &QPushButton::clicked, this, &CDlgSetNewCuSave::onOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgSetNewCuSave::onCancel);

    auto* top = new QHBoxLayout(this);
    top->addWidget(first);
    top->addWidget(second);
    top->addStretch(1);
    top->addWidget(ok);
    top->addWidget(cancel);
}

QRadioButton* CDlgSetNewCuSave::Radio(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

void CDlgSetNewCuSave::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        onInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetNewCuSave::onInitDialog()
{
    m_bInitDone = true;
    writeControls();
}

void CDlgSetNewCuSave::writeControls()
{
    // Exclusivity is lifted for the loop because an exclusive group will not let its ticked button
    // be unticked; a choice of -1 has to clear both.
    m_group->setExclusive(false);
    for (int i = 0; i < 2; ++i)
        Radio(i)->setChecked(i == m_nChoice);
    m_group->setExclusive(true);
}

void CDlgSetNewCuSave::readControls()
{
    m_nChoice = m_group->checkedId();
}

void CDlgSetNewCuSave::onOk()
{
    // Read before accept(), so that the caller finds the new choice once the dialog has closed.
    readControls();
    accept();
}

void CDlgSetNewCuSave::onCancel()
{
    reject();
}

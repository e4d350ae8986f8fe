/*
 * Offers two radio buttons and hands the choice back in m_nChoice. The caller sets m_nMode and
 * m_nChoice before the first show, which fixes the texts and ticks the button; onOk reads the
 * ticked button back before accepting. Cancelling leaves m_nChoice as it was.
 */
#include "admin/CDlgSetMode.h"
#include "core/CPloverApp.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDlgSetMode::CDlgSetMode(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("프로그램 설정"));
    CPloverApp::PaintDialogBackground(this);

    m_group = new QButtonGroup(this);
    auto* first = new QRadioButton(QStringLiteral("화물 수수료 자동(15%)"), this);
    first->setObjectName(QString::number(IDC_RADIO_FIRST));
    auto* second = new QRadioButton(QStringLiteral("화물 수수료 수동 입력"), this);
    second->setObjectName(QString::number(IDC_RADIO_SECOND));
    // The ids 0 and 1 are the values of m_nChoice and the indexes Radio() takes.
    m_group->addButton(first, 0);
    m_group->addButton(second, 1);

    auto* ok = new QPushButton(QStringLiteral("적용"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(ok, &QPushButton::clicked, this, &CDlgSetMode::onOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgSetMode::onCancel);

    auto* radios = new QVBoxLayout;
    radios->addWidget(first);
    radios->addWidget(second);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* top = new QHBoxLayout(this);
    top->addLayout(radios, 1);
    top->addLayout(buttons);
}

QRadioButton* CDlgSetMode::Radio(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

void CDlgSetMode::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        onInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetMode::onInitDialog()
{
    m_bInitDone = true;
    // Any mode but 1 keeps the freight texts set in the constructor.
    if (m_nMode == 1) {
        setWindowTitle(QStringLiteral("기사정보창 설정"));
        Radio(0)->setText(QStringLiteral("퀵정보창"));
        Radio(1)->setText(QStringLiteral("트럭정보창"));
    }
    writeControls();
}

void CDlgSetMode::writeControls()
{
    // A value outside the group ticks no button.
    m_group->setExclusive(false);
    // An exclusive group refuses to untick its ticked button, so with -1 an earlier tick would
    // stay if the group were still exclusive.
    for (int i = 0; i < 2; ++i)
        Radio(i)->setChecked(i == m_nChoice);
    m_group->setExclusive(true);
}

void CDlgSetMode::readControls()
{
    // checkedId() is -1 when no button is ticked.
    m_nChoice = m_group->checkedId();
}

void CDlgSetMode::onOk()
{
    readControls();
    accept();
}

void CDlgSetMode::onCancel()
{
    reject();
}

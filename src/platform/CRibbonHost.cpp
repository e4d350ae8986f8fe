#include "platform/CRibbonHost.h"

#include <QDataStream>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr quint32 kStateMagic = 0x52494231; // "RIB1"
}

CRibbonHost::CRibbonHost(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->installEventFilter(this);
    m_options = new QToolButton(this);
    m_options->setText(QStringLiteral("스타일"));
    m_options->setPopupMode(QToolButton::InstantPopup);
    m_optionsMenu = new QMenu(m_options);
    m_options->setMenu(m_optionsMenu);
    top->addWidget(m_tabs, 1);
    top->addWidget(m_options);
    column->addLayout(top);
    m_areas = new QStackedWidget(this);
    m_areas->setFrameShape(QFrame::StyledPanel);
    column->addWidget(m_areas);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_areas->setCurrentIndex(index);
        if (!m_bSilent && onTabChanged)
            onTabChanged(m_tabs->tabData(index).toInt());
    });
}

int CRibbonHost::TabIndex(int id) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toInt() == id)
            return i;
    return -1;
}

QWidget* CRibbonHost::AddTab(int id, const QString& caption)
{
    if (QWidget* area = TabArea(id))
        return area;
    auto* area = new QWidget(m_areas);
    area->setObjectName(QString::number(id));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(4, 2, 4, 2);
    row->addStretch(1);
    m_areas->addWidget(area);
    m_bSilent = true;
    const int index = m_tabs->addTab(caption);
    m_tabs->setTabData(index, id);
    m_bSilent = false;
    return area;
}

QWidget* CRibbonHost::TabArea(int id) const
{
    const int index = TabIndex(id);
    return index >= 0 ? m_areas->widget(index) : nullptr;
}

QList<int> CRibbonHost::TabIds() const
{
    QList<int> ids;
    for (int i = 0; i < m_tabs->count(); ++i)
        ids.append(m_tabs->tabData(i).toInt());
    return ids;
}

QString CRibbonHost::TabCaption(int id) const
{
    const int index = TabIndex(id);
    return index >= 0 ? m_tabs->tabText(index) : QString();
}

void CRibbonHost::SetTabEnabled(int id, bool enabled, const QString& tooltip)
{
    const int index = TabIndex(id);
    if (index < 0)
        return;
    m_tabs->setTabEnabled(index, enabled);
    m_tabs->setTabToolTip(index, tooltip);
}

bool CRibbonHost::IsTabEnabled(int id) const
{
    const int index = TabIndex(id);
    return index >= 0 && m_tabs->isTabEnabled(index);
}

int CRibbonHost::CurrentTabId() const
{
    const int index = m_tabs->currentIndex();
    return index >= 0 ? m_tabs->tabData(index).toInt() : 0;
}

void CRibbonHost::SelectTab(int id)
{
    const int index = TabIndex(id);
    if (index < 0)
        return;
    m_bSilent = true;
    m_tabs->setCurrentIndex(index);
    m_areas->setCurrentIndex(index);
    m_bSilent = false;
}

void CRibbonHost::AddControl(int tabId, int id, QWidget* control, const QString& caption)
{
    QWidget* area = TabArea(tabId);
    if (!area || !control)
        return;
    auto* row = static_cast<QHBoxLayout*>(area->layout());
    const int at = row->count() - 1; // before the closing stretch
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, area);
        label->setBuddy(control);
        row->insertWidget(at, label);
        row->insertWidget(at + 1, control);
    } else {
        row->insertWidget(at, control);
    }
    control->setParent(area);
    RegisterControl(id, control);
}

void CRibbonHost::RegisterControl(int id, QWidget* control)
{
    m_controls.insert(id, control);
}

void CRibbonHost::SetMinimized(bool minimized)
{
    m_bMinimized = minimized;
    m_areas->setVisible(!minimized);
}

QByteArray CRibbonHost::SaveState() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << kStateMagic << m_bMinimized;
    return data;
}

bool CRibbonHost::LoadState(const QByteArray& state)
{
    QDataStream in(state);
    quint32 magic = 0;
    bool minimized = false;
    in >> magic >> minimized;
    if (in.status() != QDataStream::Ok || magic != kStateMagic)
        return false;
    SetMinimized(minimized);
    return true;
}

bool CRibbonHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        SetMinimized(!m_bMinimized);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

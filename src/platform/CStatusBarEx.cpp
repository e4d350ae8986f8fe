/*
 * Shows a row of panes, each a QLabel paired with a record in m_panes. SetPanes builds the row,
 * and the indexed accessors then reach a pane through At, so an index out of range reads as -1,
 * empty or false and changes nothing when set. Text and tooltip live in the label, while value,
 * visibility and look are kept in the record. The bar filters its labels' events to turn a left
 * release into onPaneClicked.
 */
#include "platform/CStatusBarEx.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

CStatusBarEx::CStatusBarEx(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

// Rebuilds the row from nothing: values, colours and visibility set on the former panes are lost.
void CStatusBarEx::SetPanes(const QVector<PaneSpec>& panes)
{
    for (Pane& p : m_panes)
        delete p.label;
    m_panes.clear();
    for (const PaneSpec& s : panes) {
        Pane p;
        p.spec = s;
        // Both ends count: 8108 starts raised, 8109 does not. SetPaneButtonLook can change it
        // later.
        p.raised = s.id >= 8000 && s.id <= 8108;
        p.label = new QLabel(s.text, this);
        p.label->setToolTip(s.tooltip);
        p.label->setContentsMargins(s.margin, 0, s.margin, 0);
        p.label->installEventFilter(this);
        // Panes give way on a narrow window instead of widening it.
        p.label->setMinimumWidth(1);
        // Permanent widgets sit at the right of the bar, so screen order can differ from index
        // order: a fixed pane 0 appears to the right of a stretching pane 1.
        if (s.stretch)
            addWidget(p.label, 1);
        else
            addPermanentWidget(p.label);
        m_panes.push_back(p);
        Restyle(m_panes.back());
    }
}

CStatusBarEx::Pane* CStatusBarEx::At(int index)
{
    // The pointer leads into m_panes and holds only until SetPanes refills it.
    return index >= 0 && index < m_panes.size() ? &m_panes[index] : nullptr;
}

const CStatusBarEx::Pane* CStatusBarEx::At(int index) const
{
    return index >= 0 && index < m_panes.size() ? &m_panes[index] : nullptr;
}

int CStatusBarEx::GetPaneID(int index) const
{
    const Pane* p = At(index);
    return p ? p->spec.id : -1;
}

int CStatusBarEx::CommandToIndex(int id) const
{
    for (int i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].spec.id == id)
            return i;
    return -1;
}

QString CStatusBarEx::GetPaneText(int index) const
{
    const Pane* p = At(index);
    return p ? p->label->text() : QString();
}

void CStatusBarEx::SetPaneText(int index, const QString& text)
{
    if (Pane* p = At(index))
        p->label->setText(text);
}

QString CStatusBarEx::GetPaneValue(int index) const
{
    const Pane* p = At(index);
    return p ? p->value : QString();
}

void CStatusBarEx::SetPaneValue(int index, const QString& value)
{
    if (Pane* p = At(index))
        p->value = value;
}

QString CStatusBarEx::GetPaneTooltip(int index) const
{
    const Pane* p = At(index);
    return p ? p->label->toolTip() : QString();
}

void CStatusBarEx::SetPaneTooltip(int index, const QString& tip)
{
    if (Pane* p = At(index))
        p->label->setToolTip(tip);
}

QString CStatusBarEx::GetPaneCaption(int index) const
{
    const Pane* p = At(index);
    return p ? p->spec.caption : QString();
}

bool CStatusBarEx::IsPaneVisible(int index) const
{
    const Pane* p = At(index);
    // Uses the stored flag because QWidget::isVisible is also false while the window itself is not
    // shown.
    return p && p->visible;
}

void CStatusBarEx::SetPaneVisible(int index, bool visible)
{
    if (Pane* p = At(index)) {
        p->visible = visible;
        p->label->setVisible(visible);
    }
}

void CStatusBarEx::SetPaneButtonLook(int index, bool raised)
{
    if (Pane* p = At(index)) {
        p->raised = raised;
        Restyle(*p);
    }
}

bool CStatusBarEx::IsPaneButtonLook(int index) const
{
    const Pane* p = At(index);
    return p && p->raised;
}

void CStatusBarEx::SetPaneTextColor(int index, const QColor& color)
{
    if (Pane* p = At(index)) {
        QPalette pal = p->label->palette();
        pal.setColor(QPalette::WindowText, color);
        p->label->setPalette(pal);
    }
}

void CStatusBarEx::Restyle(Pane& p)
{
    // A stretching pane has no frame, so its raised or sunken shadow does not show.
    p.label->setFrameShape(p.spec.stretch ? QFrame::NoFrame : QFrame::Panel);
    p.label->setFrameShadow(p.raised ? QFrame::Raised : QFrame::Sunken);
}

bool CStatusBarEx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && onPaneClicked) {
        for (const Pane& p : m_panes)
            if (p.label == watched && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                onPaneClicked(p.spec.id);
                return true;
            }
    }
    return QStatusBar::eventFilter(watched, event);
}

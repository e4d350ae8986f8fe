#include "platform/CMessageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CMessageBar::CMessageBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 252, 220));
    setPalette(pal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    m_icon = new QLabel(this);
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_caption->setContentsMargins(3, 0, 0, 0);
    m_text = new QLabel(this);
    m_text->setContentsMargins(10, 0, 0, 0);
    m_text->setTextFormat(Qt::PlainText);
    m_caption->setTextFormat(Qt::PlainText);
    // The texts give way before the window widens: a long name or place is
    // cut at the bar's end and shown whole in the tooltip.
    for (QLabel* label : {m_caption, m_text})
        label->setMinimumWidth(1);
    row->addWidget(m_icon);
    row->addWidget(m_caption);
    row->addWidget(m_text, 1);
    m_buttons = new QHBoxLayout();
    m_buttons->setSpacing(2);
    row->addLayout(m_buttons);
}

void CMessageBar::SetMessage(const QIcon& icon, const QString& caption, const QString& text)
{
    m_icon->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
    m_caption->setText(caption);
    m_text->setText(text);
    m_caption->setToolTip(caption);
    m_text->setToolTip(text);
}

QString CMessageBar::Caption() const { return m_caption->text(); }

QString CMessageBar::Text() const { return m_text->text(); }

QPushButton* CMessageBar::AddButton(int id, const QString& caption, const QString& tooltip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::number(id));
    button->setToolTip(tooltip);
    button->setFocusPolicy(Qt::NoFocus);
    // At its usual width where there is room, down to its caption's where
    // there is not: a row of a dozen buttons does not widen the window.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 12);
    connect(button, &QPushButton::clicked, this, [this, id] {
        if (onButtonClicked)
            onButtonClicked(id);
    });
    m_buttons->addWidget(button);
    return button;
}

void CMessageBar::RemoveButtons()
{
    while (QLayoutItem* item = m_buttons->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int CMessageBar::GetButtonCount() const { return m_buttons->count(); }

QPushButton* CMessageBar::FindButton(int id) const
{
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

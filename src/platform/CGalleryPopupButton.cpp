/*
 * Puts a gallery inside the button's menu through a widget action and turns a click on an item
 * into itemPicked, adding the button's command id.
 */
#include "platform/CGalleryPopupButton.h"

#include "platform/CGalleryControl.h"

#include <QMenu>
#include <QWidgetAction>

CGalleryPopupButton::CGalleryPopupButton(int commandId, const QString& caption, CGalleryItems* items,
                                         QWidget* parent)
    : QToolButton(parent), m_nCommandId(commandId)
{
    setText(caption);
    setObjectName(QString::number(commandId));
    setPopupMode(QToolButton::InstantPopup);
    m_pMenu = new QMenu(this);
    m_pGallery = new CGalleryControl(items, m_pMenu);
    auto* action = new QWidgetAction(m_pMenu);
    action->setDefaultWidget(m_pGallery);
    m_pMenu->addAction(action);
    setMenu(m_pMenu);
    connect(m_pGallery, &CGalleryControl::itemClicked, this, [this](int id) {
        // The embedded gallery handles the click itself, so the menu has to be closed here. This
        // happens before the signal, so slots run with the drop-down already closed.
        m_pMenu->close();
        emit itemPicked(m_nCommandId, id);
    });
}

CGalleryPopupButton::~CGalleryPopupButton() = default;

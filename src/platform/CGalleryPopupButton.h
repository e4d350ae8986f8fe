#pragma once
// A ribbon pop-up button whose drop-down holds a gallery; picking an item
// closes the drop-down and reports the item's identifier.
#include <QToolButton>

class CGalleryControl;
class CGalleryItems;
class QMenu;

class CGalleryPopupButton : public QToolButton {
    Q_OBJECT
public:
    CGalleryPopupButton(int commandId, const QString& caption, CGalleryItems* items, QWidget* parent = nullptr);
    ~CGalleryPopupButton() override;

    int CommandId() const { return m_nCommandId; }
    CGalleryControl* Gallery() const { return m_pGallery; }
    QMenu* Popup() const { return m_pMenu; }

signals:
    void itemPicked(int commandId, int itemId);

private:
    int m_nCommandId;
    QMenu* m_pMenu = nullptr;
    CGalleryControl* m_pGallery = nullptr;
};

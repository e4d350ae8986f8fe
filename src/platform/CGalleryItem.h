#pragma once
// One item of a ribbon gallery: an identifier, a caption and tooltip, a size
// and its own drawing. A label item is a caption row across the gallery.
#include <QSize>
#include <QString>

class QPainter;
class QRect;

class CGalleryItem {
public:
    CGalleryItem() = default;
    CGalleryItem(int id, const QString& caption);
    virtual ~CGalleryItem();

    int GetID() const { return m_nId; }
    void SetID(int id) { m_nId = id; }
    const QString& GetCaption() const { return m_strCaption; }
    void SetCaption(const QString& caption) { m_strCaption = caption; }
    const QString& GetToolTip() const { return m_strToolTip; }
    void SetToolTip(const QString& tip) { m_strToolTip = tip; }
    QSize GetSize() const { return m_size; }
    void SetSize(QSize size) { m_size = size; }
    bool IsLabel() const { return m_bLabel; }
    void SetLabel(bool label) { m_bLabel = label; }

    // Draws the item into `rect`; `selected` is the item under the mouse,
    // `checked` the gallery's current choice.
    virtual void Draw(QPainter& painter, const QRect& rect, bool selected, bool checked) const;

private:
    int m_nId = 0;
    QString m_strCaption;
    QString m_strToolTip;
    QSize m_size;
    bool m_bLabel = false;
};

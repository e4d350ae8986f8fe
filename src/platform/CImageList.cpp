/*
 * Stores images at one common size and pixel format, and answers an index outside the list with an
 * empty result.
 */
#include "platform/CImageList.h"

#include <QPixmap>

int CImageList::Add(const QImage& image)
{
    // The aspect ratio is not kept: a 32x16 image is squeezed to 16x16 in a default list.
    QImage img = image.size() == m_size ? image : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return int(m_images.size()) - 1;
}

QImage CImageList::Image(int index) const
{
    if (index < 0 || index >= m_images.size())
        return QImage();
    return m_images[index];
}

QIcon CImageList::Icon(int index) const
{
    if (index < 0 || index >= m_images.size())
        return QIcon();
    return QIcon(QPixmap::fromImage(m_images[index]));
}

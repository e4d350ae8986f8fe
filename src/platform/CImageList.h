#pragma once
// A list of equally sized images addressed by index, as grids, trees and
// dialogs share it. Images are kept as QImage so that the list can be built
// and read without a display.
#include <QIcon>
#include <QImage>
#include <QVector>

class CImageList {
public:
    explicit CImageList(int width = 16, int height = 16) : m_size(width, height) {}

    int Add(const QImage& image);      // the new image's index
    int GetImageCount() const { return int(m_images.size()); }
    QSize ImageSize() const { return m_size; }
    QImage Image(int index) const;     // null outside the list
    QIcon Icon(int index) const;       // empty outside the list (needs a GUI application)
    void Clear() { m_images.clear(); }

private:
    QSize m_size;
    QVector<QImage> m_images;
};

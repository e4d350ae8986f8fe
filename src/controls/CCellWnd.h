#pragma once
// One card of 130 x 150 pixels showing a saved SMS message and its length
// against the 80-byte limit. The first click selects it (UM_CELL_SELECTED to
// the parent), a double click sends UM_CELL_DBLCLK; both carry the message id.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class CCellWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 150;
    enum { IDC_FIRST_CARD = 10000 };

    CCellWnd();
    ~CCellWnd() override;

    // Makes the card a visible child of `parent` with control id `id` and
    // draws its picture.
    void Create(QWidget* parent, int id);
    // Redraws the picture from the fields (nothing before Create).
    void DrawCell();
    // "%2d/80" with the text's length in bytes of the ANSI code page.
    static QString CounterText(const QString& text);

    const QImage& Picture() const { return m_memBitmap; }

    bool m_bSelected = false;
    int m_nMsgID = 0;
    bool m_bHover = false;
    QFont m_font;
    QString m_strText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void TrackHover(const QPoint& pos);

    QImage m_memBitmap; // the memory picture; null until created
};

#pragma once
// One clickable symbol of 25 x 25 pixels; a left click sends UM_CHAR_PICKED
// with the character to the parent window.
#include <QFont>
#include <QString>
#include <QWidget>

class CCellChar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 25;

    explicit CCellChar(char16_t ch, QWidget* parent = nullptr);
    ~CCellChar() override;

    char16_t Char() const { return m_ch; }
    const QString& Text() const { return m_strText; }
    bool IsHover() const { return m_bHover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void TrackHover(const QPoint& pos);

    bool m_bHover = false;
    QFont m_fontSmall;
    QFont m_fontLarge;
    char16_t m_ch;
    QString m_strText;
};

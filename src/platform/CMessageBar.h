#pragma once
// The message bar above the main view: an icon, a bold caption, a message
// and a row of buttons, each reporting its command id when clicked.
#include <QFrame>
#include <QIcon>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

class CMessageBar : public QFrame {
    Q_OBJECT
public:
    explicit CMessageBar(QWidget* parent = nullptr);

    void SetMessage(const QIcon& icon, const QString& caption, const QString& text);
    QString Caption() const;
    QString Text() const;

    QPushButton* AddButton(int id, const QString& caption, const QString& tooltip = QString());
    void RemoveButtons();
    int GetButtonCount() const;
    QPushButton* FindButton(int id) const;

    std::function<void(int id)> onButtonClicked;

private:
    QLabel* m_icon = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_text = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

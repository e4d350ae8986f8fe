#pragma once
// The via-point editor of the order window: a list of dongs, typed or
// picked, confirmed as one text joined with "/".
#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgKyoung : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1236;
    explicit CDlgKyoung(QWidget* parent = nullptr);

    QString m_strDong;    // edit 820
    QString m_strKyoung;  // the via points joined with "/"

    // Fills the list from m_strKyoung; run before each showing.
    void OnInitDialog();
    void DoDataExchange(bool save);
    // 검색 (432): the dong search of the address popup.
    void Search();
    // A row picked in the popup: its dong is appended to the list.
    void OnViaPicked(const QString& dong);
    // Enter: the typed text as it is into the list.
    void AddTyped();
    void OnBnClickedDelete(); // 421
    void OnConfirm();         // 462
    QStringList Entries() const;
    QListWidget* List() const { return m_list; }
    QLineEdit* DongEdit() const { return m_edit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_search = nullptr;
};

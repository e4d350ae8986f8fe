#pragma once
// The via-point editor of the order window: a list of dongs, typed or
// picked from the registered places, confirmed as one text joined with "/".
#include "controls/IFindWordOwner.h"

#include <QDialog>
#include <QString>

class CDlgFindWord;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgKyoung : public QDialog, public IFindWordOwner {
    Q_OBJECT
public:
    static constexpr int IDD = 1236;
    explicit CDlgKyoung(QWidget* parent = nullptr);
    ~CDlgKyoung() override;

    QString m_strDong;    // edit 820
    QString m_strKyoung;  // the via points joined with "/"

    // Fills the list from m_strKyoung; run before each showing.
    void OnInitDialog();
    void DoDataExchange(bool save);
    // 검색 (432): the typed text searched in the place popup, which is made
    // under the dong edit at the first search and reused.
    void Search();
    // A row picked in the popup: its dong is appended to the list.
    void OnViaPicked() override;
    // Enter: the typed text as it is into the list.
    void AddTyped();
    void OnBnClickedDelete(); // 421
    void OnConfirm();         // 462
    QStringList Entries() const;
    QListWidget* List() const { return m_list; }
    QLineEdit* DongEdit() const { return m_edit; }
    QPushButton* SearchButton() const { return m_search; }
    // Null until the first search.
    CDlgFindWord* Popup() const { return m_pFindWord; }

public slots:
    // The popup's window ends with the editor's.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_search = nullptr;
    CDlgFindWord* m_pFindWord = nullptr;
};

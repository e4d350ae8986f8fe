#pragma once
// Asks for the dong of an order's origin when it has no map position: the
// operator types a dong, picks one of the registered places and the dialog
// gives back its dong, position and dong code.
#include "controls/IFindWordOwner.h"

#include <QDialog>
#include <QString>

class CDlgFindWord;
class QLineEdit;
class QPushButton;

class CDlgFindDong : public QDialog, public IFindWordOwner
{
    Q_OBJECT
public:
    static constexpr int IDD = 1451;
    static constexpr int kDongEditId = 820;
    static constexpr int kSearchId = 432;

    explicit CDlgFindDong(QWidget* parent = nullptr);
    ~CDlgFindDong() override;

    void Search();
    void OnDongPicked() override;
    void OnOK();
    CDlgFindWord* Popup() const { return m_pFindWord; }
    QLineEdit* DongEdit() const { return m_pDong; }
    QPushButton* Button(int id) const;

    QString m_strDong;
    int m_nX = 0;
    int m_nY = 0;
    int m_nDongCode = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

public slots:
    void accept() override { OnOK(); }

private:
    void DoDataExchange(bool save);

    CDlgFindWord* m_pFindWord = nullptr;
    QLineEdit* m_pDong = nullptr;
    QPushButton* m_pSearch = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};

#pragma once
// "주요거래처 관리": one important place of a customer, opened from the
// places page; adds a place like it, changes it or deletes it, each after a
// question, then has the page reload and closes. Enter alone never closes it;
// Enter in the dong edit opens the dong popup.
#include "controls/IFindWordOwner.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CChildCuInportance;
class CDlgFindWord;
class CPloverApp;
class QLineEdit;
class QPlainTextEdit;

class CDlgCuInporAdd : public QDialog, public IFindWordOwner {
    Q_OBJECT
public:
    enum {
        IDD = 1373, IDC_NAME = 776, IDC_MANAGER = 803, IDC_DEPT = 875, IDC_TEL1 = 940, IDC_TEL2 = 941,
        IDC_DONG = 820, IDC_MAP = 895, IDC_ADD = 353, IDC_EDIT = 394, IDC_DELETE = 423, IDC_CLOSE = 388,
    };
    static constexpr const char* kKind = "주요거래처 관리";
    static constexpr int kPopupLeft = 200; // the dong popup's left edge, left of the edit's

    // `owner` reloads after every change (may be null).
    CDlgCuInporAdd(CPloverApp& app, CChildCuInportance* owner, QWidget* parent = nullptr);
    ~CDlgCuInporAdd() override;

    int m_nCustomerID = 0;
    int m_nBizID = 0;
    int m_nPlaceID = 0;
    int m_nPosX = 0;
    int m_nPosY = 0;
    QString m_strName, m_strManager, m_strDept, m_strTel1, m_strTel2, m_strDong, m_strMapText;
    QString m_strCustomerName;

    void OnInitDialog();
    void readControls();
    void writeControls();

    void OnBnClickedAdd();
    void OnBnClickedEdit();
    void OnBnClickedDelete();
    // Enter in the dong edit.
    void OnDongEnter();
    // IFindWordOwner: a dong picked in the popup.
    void OnAddressPicked() override;

    QWidget* Control(int id) const { return m_controls.value(id); }
    CDlgFindWord* FindWord() const { return m_pFindWord; }

    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Ask(const char* format) const;
    void Finish();

    CPloverApp& m_app;
    CChildCuInportance* m_pOwner;
    QHash<int, QWidget*> m_controls;
    CDlgFindWord* m_pFindWord = nullptr;
};

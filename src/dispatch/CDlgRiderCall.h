#pragma once
// The rider phone-in window "기사 전화" (dialog 1377): when a rider calls,
// the calling number, the rider's record and limits, the vehicle and
// dispatch group, and the orders the rider holds, as they were at the call.
// Modeless; the frame keeps up to ten in slots, and a closed window frees
// its slot at once. Nothing in it is saved.
#include "core/CObjRiderDetail.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>

class CPloverApp;
class CPloverDoc;
class CReportControl;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgRiderCall : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1377,
        IDC_GRID = 990,
        IDC_CLOSE = 462,
        IDC_CARTYPE = 607,
        IDC_GROUP = 2022,
        IDC_CALLER = 2024,
        IDC_NAME = 901,
        IDC_COMPANY = 2025,
        IDC_RIDER_NO = 903,
        IDC_PDA = 873,
        IDC_BALANCE = 779,
        IDC_MEMO = 895,
        IDC_SHARE_MIN = 970,
        IDC_SHARE_COUNT = 971,
        IDC_BAECHA_MIN = 968,
        IDC_BAECHA_COUNT = 969,
    };

    explicit CDlgRiderCall(CPloverDoc& doc, QWidget* parent = nullptr);
    ~CDlgRiderCall() override;

    // The texts of the vehicle box; entry i is vehicle code i.
    static QStringList CarTypeTexts();

    void OnInitDialog();
    void ShowRider();
    void FillChoices();
    void LoadOrders();
    void DoDataExchange(bool save);

    // Set by the frame before ShowRider.
    int m_nSlot = -1;
    int m_nRiderID = 0;
    QString m_strCallerNo;
    // Set by the frame: empties the window's slot (when it still holds this window).
    std::function<void(int slot)> m_fnFreeSlot;

    CObjRiderDetail m_rider;
    QString m_strName;
    QString m_strCompany;
    QString m_strRiderNo;
    QString m_strPda;
    QString m_strBalance;
    QString m_strMemo;
    int m_nShareMinutes = 0;
    int m_nShareCount = 0;
    int m_nBaechaMinutes = 0;
    int m_nBaechaCount = 0;

    CReportControl* Grid() const { return m_pGrid; }
    QComboBox* CarTypeBox() const { return m_pCarType; }
    QComboBox* GroupBox() const { return m_pGroup; }
    QLineEdit* Edit(int id) const;
    QPlainTextEdit* MemoEdit() const { return m_pMemo; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FreeSlot();

    CPloverDoc& m_doc;
    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QComboBox* m_pCarType = nullptr;
    QComboBox* m_pGroup = nullptr;
    QPlainTextEdit* m_pMemo = nullptr;
    QPushButton* m_pClose = nullptr;
    QFont m_fontLarge;
    bool m_bInitialised = false;
};

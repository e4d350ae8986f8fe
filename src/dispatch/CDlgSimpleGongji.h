#pragma once
// 기사 공지: one order's places, the rider who holds it with the rider's
// current orders, a message to that rider by SMS or to the terminal, and the
// order's remark (적요) with the company's remark phrases.
#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class CObjOrder;
class CPloverApp;
class CReportControl;
class CRiderMsgConsole;
class CSavedTextList;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CDlgSimpleGongji : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1452;
    explicit CDlgSimpleGongji(CPloverApp& app, QWidget* parent = nullptr);

    // The board's opener: the dialog for the order, run modally (through
    // CPloverApp::RunModal); nothing is read back.
    static void Open(CPloverApp& app, const CObjOrder& order, QWidget* parent);
    // The modal run of Open; tests answer here (unset: CPloverApp::RunModal).
    static std::function<void(CDlgSimpleGongji&)> s_fnRun;

    QString m_strRiderCompany; // 953
    QString m_strRiderName;    // 963
    QString m_strCompanyTel;   // 794
    QString m_strMobile;       // 965
    QString m_strPda;          // 956
    QString m_strMessage;      // 867
    int m_nOrderID = 0;
    int m_nBalance = 0;        // 966
    int m_nRiderID = 0;        // 0: none
    int m_nRiderNo = 0;        // 964
    QString m_strRemark;       // 880
    // The order's texts by control id (920 ... 823).
    QHash<int, QString> m_orderTexts;

    void SetOrder(const CObjOrder& order);
    void OnInitDialog();
    void LoadRider(int riderID);
    void ClearRider();
    void LoadRiderOrders();
    void LoadRemarks();
    void DoDataExchange(bool save);

    void OnSendSms();       // 507
    void OnSendTerminal();  // 481
    void OnAddRemark();     // 456
    void OnDeleteRemark();  // 457
    void OnRemarkSelected(); // 654
    void OnApplyRemark();   // 2136

    QWidget* Control(int id) const { return m_controls.value(id); }
    CReportControl* Grid() const { return m_grid; }
    QComboBox* RemarkList() const { return m_remarks; }
    QPlainTextEdit* MessageEdit() const { return m_message; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CReportControl* m_grid = nullptr;
    QComboBox* m_remarks = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_counter = nullptr;
    QDateTimeEdit* m_date = nullptr;
    CRiderMsgConsole* m_console = nullptr;
    CSavedTextList* m_remarkTexts = nullptr;
    bool m_bInitialised = false;
};

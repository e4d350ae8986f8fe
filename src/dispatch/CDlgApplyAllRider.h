#pragma once
// 기사정보 일괄적용 (dialog 1199): one setting at a time for every ticked
// rider, each row with its own 적용 button (button id - 358 = the field
// index the server changes). With m_nMode 1 the same dialog is 기사 일괄 충전:
// one amount booked to the balance of every ticked rider.
#include "services/CRiderService.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <QIcon>

class CPloverApp;
class CRecordRiderGongji;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgApplyAllRider : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1199,
        IDC_GRID = 990,
        IDC_ALL = 541,
        IDC_APPLY_FIRST = 358, // 적용 of field 0; field n is IDC_APPLY_FIRST + n
        IDC_APPLY_LAST = 385,
        IDC_GROUP = 635,
        IDC_VEHICLE = 608,
        IDC_PAY_KIND = 682,
        IDC_WITHDRAW_DAY = 627,
        IDC_AMOUNT = 612,
        IDC_KIND = 643,
        IDC_CHARGE = 448,
        IDC_MEMO = 953,
        IDC_MEMO_LABEL = 2011,
    };
    enum { ModeSettings = 0, ModeCharge = 1 };

    using Settings = CRiderService::tagRiderBulkSettings;

    explicit CDlgApplyAllRider(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgApplyAllRider() override;

    int m_nMode = ModeSettings;

    // The form as last read (DoDataExchange(true)); the charge mode's amount
    // text, kind (item data of 643) and memo.
    Settings m_settings;
    QString m_strAmount;
    int m_nChargeKind = 0;
    QString m_strMemo;

    void OnInitDialog();
    void LoadRiders();
    void FillChoices();
    void FillWithdrawDays();
    void LoadDispatchGroups();
    void DoDataExchange(bool save);

    // The first of the eight rate checks that fails, its warning text; empty
    // when every rate is within its limit.
    static QString RateProblem(const Settings& s);

    void OnApply(int buttonId);      // 358 to 385
    void OnCheckAll();               // 541
    void OnClickGrid(CReportRecord* record, CReportColumn* column); // 990
    void OnPayKindChanged();         // 682
    void OnCharge();                 // 448

    CReportControl* Grid() const { return m_grid; }
    QWidget* Control(int id) const { return m_controls.value(id); }
    // The rows in grid order.
    QVector<CRecordRiderGongji*> Rows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildSettingsForm();
    void BuildChargeControls();
    QComboBox* Combo(int id) const;
    QLineEdit* Edit(int id) const;
    QCheckBox* Check(int id) const;
    int EditInt(int id) const;
    int EditMoney(int id) const;
    static QString RiderLine(const CRecordRiderGongji& row, const QString& reason);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitialised = false;
};

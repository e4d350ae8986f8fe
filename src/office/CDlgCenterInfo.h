#pragma once
// "센터설정": a call centre's fees per call, running cost, key-phone line
// and memo. A pure form: the opener presets m_info, runs it and saves what
// it reads back after IDOK.
#include "services/COfficeService.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

class CDlgCenterInfo : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1413,
        IDC_OK = 1, IDC_CANCEL = 2,
        IDC_CODE = 778, IDC_NAME = 787, IDC_REPRESENTATIVE = 862, IDC_TEL = 794,
        IDC_QUICK_CASH = 795, IDC_QUICK_CREDIT = 797, IDC_TRUCK_CASH = 798, IDC_TRUCK_CREDIT = 799,
        IDC_RUNNING_COST = 796, IDC_KEY_PHONE = 863, IDC_MEMO = 864,
    };

    explicit CDlgCenterInfo(QWidget* parent = nullptr);
    ~CDlgCenterInfo() override;

    void OnInitDialog();
    void writeControls();
    // False after "정수를 입력하십시오." (a number field holds something else).
    bool readControls();
    // "수 정": reads the controls and ends with IDOK.
    void OnOk();

    QLineEdit* Edit(int id) const { return m_edits.value(id); }

    COfficeService::tagCenterInfo m_info;

private:
    QHash<int, QLineEdit*> m_edits;
};

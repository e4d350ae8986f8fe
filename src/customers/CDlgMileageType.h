#pragma once
// "접립타입 설정": the order payment kinds that earn a customer mileage, a
// bit set edited as four groups. The opener presets m_nMileagePayKinds and
// takes it back after 확인.
#include <QDialog>

class QCheckBox;

class CDlgMileageType : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1440, IDC_CASH = 2150, IDC_CREDIT = 2151, IDC_TRANSFER = 2152, IDC_CARD = 2153 };
    // The bits of each box.
    enum : int { kMaskCash = 0x43, kMaskCredit = 0x04, kMaskTransfer = 0x08, kMaskCard = 0x320 };

    explicit CDlgMileageType(QWidget* parent = nullptr);

    int m_nMileagePayKinds = 0;

    // Ticks each box when any bit of its mask is set.
    void OnInitDialog();
    // The kinds rebuilt from the boxes alone (other bits dropped); ends with OK.
    void onOk();
    // Leaves the kinds as they were.
    void onCancel();

    QCheckBox* Box(int id) const;

private:
    struct Group {
        int id;
        int mask;
        QCheckBox* box;
    };
    Group m_groups[4];
};

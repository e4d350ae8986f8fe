#pragma once
// "기간설정": a period of two dates, both now unless the opener presets
// them. 확인 takes the pickers; 취소 keeps the members.
#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;

class CPopDate : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1308, IDC_FROM = 706, IDC_TO = 707 };
    explicit CPopDate(QWidget* parent = nullptr);

    QDateTime m_dtFrom;
    QDateTime m_dtTo;

    void OnInitDialog();
    void readControls();
    void writeControls();
    void onOk();

private:
    QDateTimeEdit* m_dtpFrom = nullptr;
    QDateTimeEdit* m_dtpTo = nullptr;
};

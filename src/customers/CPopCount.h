#pragma once
// "건수 설정": a range of counts. 확인 takes both edits (an edit that holds
// no number is refused and the dialog stays open); 취소 keeps the members.
#include <QDialog>

class QLineEdit;

class CPopCount : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1307, IDC_FROM = 829, IDC_TO = 934 };
    explicit CPopCount(QWidget* parent = nullptr);

    int m_nFrom = 0;
    int m_nTo = 0;

    void OnInitDialog();
    // False (after the number message, the edit focused) when an edit holds no number.
    bool readControls();
    void writeControls();
    void onOk();

private:
    QLineEdit* m_edtFrom = nullptr;
    QLineEdit* m_edtTo = nullptr;
};

#pragma once
// The about box: the program version as "%0.2f".
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1185;
    explicit CAboutDlg(int version, QWidget* parent = nullptr);
    QString VersionText() const;

private:
    QLabel* m_pVersion = nullptr;
};

#pragma once
// Region choice of the installation: fifteen radio buttons, one group, the
// button's place in the group is the region code.
#include <QDialog>

class QButtonGroup;
class QRadioButton;

class CDlgServer : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1255 };
    static constexpr int kRegionCount = 15;

    explicit CDlgServer(QWidget* parent = nullptr);

    int m_nServer = 0;

    // The region's name for a code, empty outside 0-14.
    static QString RegionName(int code);
    // The region kept in the profile ("SETTING"/"SERVER"); 0 (not chosen)
    // when it is none of the codes.
    static int StoredRegion();
    QRadioButton* Radio(int code) const;

    void writeControls();
    void readControls();

public slots:
    void onOk();
    void onCancel();

private:
    QButtonGroup* m_group = nullptr;
};

#pragma once
// The operator's default dispatch group (dialog 1381), which the order
// window preselects. Kept in CPloverApp::m_nDefaultBaechaGroup and in the
// profile section "DefaultBaechaGroup" under the login name.
#include <QDialog>

class CPloverApp;
class QComboBox;

class CDlgSetBaecha : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1381, IDC_COMBO_GROUP = 600, IDC_OK = 462 };

    explicit CDlgSetBaecha(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitDialog();
    // "선택" (id 0) and the groups of the server; the stored default selected,
    // nothing when it is not among them.
    void LoadGroups();
    // Stores the selected group (0 with none selected) and closes with OK.
    void OnBnClickedOk();

    QComboBox* GroupCombo() const { return m_cmbGroup; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QComboBox* m_cmbGroup = nullptr;
    bool m_bInitialised = false;
};

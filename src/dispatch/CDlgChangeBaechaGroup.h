#pragma once
// Renames one dispatch group (dialog 1376). "수정" closes only when the
// server took the new name; a refusal is shown and the dialog stays open.
#include <QDialog>
#include <QString>

class CPloverApp;
class QLineEdit;

class CDlgChangeBaechaGroup : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1376, IDC_EDIT_NAME = 2021, IDC_OK = 462 };

    explicit CDlgChangeBaechaGroup(CPloverApp& app, QWidget* parent = nullptr);

    int m_nGroupID = 0;     // set by the opener
    QString m_strGroupName; // set by the opener; the new name after "수정"

    void OnInitDialog();
    void OnBnClickedOk();

    QLineEdit* NameEdit() const { return m_editName; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QLineEdit* m_editName = nullptr;
    bool m_bInitialised = false;
};

#pragma once
// The fare types of a company, with their registration times, and the
// adding of a new one.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class QLineEdit;

class CDlgPriceType : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1447;
    explicit CDlgPriceType(CPloverApp& app, QWidget* parent = nullptr);

    int m_nCompanyID = 0;   // set by the opener
    QString m_strTypeName;  // edit 953
    QString m_strMemo;      // edit 954

    void OnInitDialog();    // builds the columns and loads the list
    void LoadPriceTypes();
    void OnOK();            // 추가: sends the new type and closes
    void DoDataExchange(bool save);
    CReportControl* Grid() const { return m_grid; }
    QLineEdit* NameEdit() const { return m_editName; }
    QLineEdit* MemoEdit() const { return m_editMemo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editMemo = nullptr;
    bool m_bInitialised = false;
};

#pragma once
// The editor of one stored section fare's six amounts (dialog 1212). The
// fare table presets it from a row and rewrites the row after OK; OK comes
// only once the server took the change.
#include <QDialog>
#include <QString>

class CPloverApp;
class QLineEdit;
class QPushButton;

class CDlgCostAdd : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1212;
    static constexpr int kStartId = 953;
    static constexpr int kDestId = 963;
    static constexpr int kSaveId = 353;
    static constexpr int kFareCount = 6;
    // 오토바이, 다마스, 라보, 밴, 트럭, 지하철
    static constexpr int kFareIds[kFareCount] = {728, 811, 855, 949, 945, 854};

    explicit CDlgCostAdd(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strStart;
    QString m_strDest;
    int m_nFareMode = 0;
    int m_nFareID = 0;
    int m_anFare[kFareCount] = {};
    QString m_strKind;
    QString m_strTel;
    int m_nStartCode = 0;
    int m_nDestCode = 0;
    int m_nCompanyID = 0;
    int m_nFareType = 0;
    int m_nClientID = 0;

    // Title, caption of 353, the names read-only.
    void OnInitDialog();
    // Button 353: the change is sent; OK once the server took it.
    void OnSave();

    void ReadControls();
    void WriteControls();
    QLineEdit* FareEdit(int index) const { return m_pFare[index]; }
    QLineEdit* StartEdit() const { return m_pStart; }
    QLineEdit* DestEdit() const { return m_pDest; }
    QPushButton* SaveButton() const { return m_pSave; }

public slots:
    void accept() override;

private:
    CPloverApp& m_app;
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pDest = nullptr;
    QLineEdit* m_pFare[kFareCount] = {};
    QPushButton* m_pSave = nullptr;
};

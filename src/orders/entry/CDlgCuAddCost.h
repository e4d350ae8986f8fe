#pragma once
// A changed customer fare with a memo.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

class CDlgCuAddCost : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1218;
    static constexpr int kMaxCost = 9999999;
    explicit CDlgCuAddCost(QWidget* parent = nullptr);

    int m_nCost = 0;      // edit 789
    QString m_strMemo;    // edit 864

    void OnInitDialog();
    // 확인 (462): true when the fare was accepted and the dialog ended.
    bool OnOK();
    QLineEdit* CostEdit() const { return m_cost; }
    QPlainTextEdit* MemoEdit() const { return m_memo; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_cost = nullptr;
    QPlainTextEdit* m_memo = nullptr;
};

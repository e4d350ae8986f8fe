#pragma once
// Received-order log viewer: for one order id, the lines of the main frame's
// received-order log, oldest first. The operator may type another id and
// press 로그검색 or Enter.
#include <QDialog>
#include <functional>

class CRecvOrderLog;
class QLineEdit;
class QListWidget;
class QPushButton;

class CDlgRecvOrderLog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1396;
    static constexpr int kOrderEditId = 2092;
    static constexpr int kSearchButtonId = 2091;
    static constexpr int kListId = 996;

    // `log` gives the main frame's log, null until the frame made it.
    CDlgRecvOrderLog(std::function<const CRecvOrderLog*()> log, QWidget* parent = nullptr);
    ~CDlgRecvOrderLog() override;

    void ShowOrderLog(int orderID);
    // 로그검색 and Enter in the id edit: the typed id (0 when it is no number).
    void OnSearch();

    QLineEdit* OrderEdit() const { return m_pOrder; }
    QListWidget* List() const { return m_pList; }
    QStringList Lines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<const CRecvOrderLog*()> m_log;
    QLineEdit* m_pOrder = nullptr;
    QPushButton* m_pSearch = nullptr;
    QListWidget* m_pList = nullptr;
};

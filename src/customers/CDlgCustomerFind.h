#pragma once
// "고객 검색": customers of a company by name, to move the ticked ones into
// a business client (적용); the editor that opened it then reads its
// members again. Enter never closes it.
#include <QDialog>
#include <QIcon>
#include <QString>
#include <QVector>

class CPloverApp;
class CReportColumn;
class CReportControl;
class CReportRecord;
class IBizMemberList;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CDlgCustomerFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1220;
    enum { IDC_CHECK_ALL = 593, IDC_SEARCH_TEXT = 803, IDC_SEARCH = 414, IDC_APPLY = 357, IDC_CLOSE = 2, IDC_GRID = 989 };
    static constexpr int kBizNameCell = 4;

    // members: the list read again after 적用 (the editor that opens it).
    CDlgCustomerFind(CPloverApp& app, IBizMemberList* members, QWidget* parent = nullptr);
    ~CDlgCustomerFind() override;

    int m_nCompanyID = 0; // 0 or less: the logged-in company
    int m_nBizID = 0;
    QString m_strBizName;
    QString m_strSearch;

    void OnInitDialog();
    void readControls();
    void writeControls();
    void OnSearch();
    void OnApply();
    void OnCheckAll();
    void OnGridClick(CReportRecord* record, CReportColumn* column);

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QCheckBox* CheckAll() const { return m_pAll; }

    // Enter and the dialog's own OK do nothing.
    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CPloverApp& m_app;
    IBizMemberList* m_pMembers;
    QCheckBox* m_pAll = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pApply = nullptr;
    QPushButton* m_pClose = nullptr;
    CReportControl* m_pGrid = nullptr;
    QVector<QIcon> m_icons;
};

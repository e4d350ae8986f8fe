#pragma once
// 오더넘김: the company the board's orders are handed over to, chosen from
// the region tree of companies or from the company's designated companies.
// The request checks the call money, and a designated company's operation,
// before it closes with OK; the board then hands its orders over to
// m_nCompanyID (the server checks both again in the hand-over).
#include "orders/board/CViewHome.h"

#include <QDialog>
#include <QString>
#include <QVector>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgOrderPushReq : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1414;

    explicit CDlgOrderPushReq(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgOrderPushReq() override;

    QString m_strCompanyName;
    QString m_strPhone;
    int m_nCompanyID = 0;
    QString m_strSearch;
    bool m_bDesignated = true;

    void OnInitDialog();
    void LoadBookmarks();
    void LoadRegions();
    void LoadCompanies(int regionID);
    void OnRowClicked(CReportRecord* record);
    // Enter in the filter edit.
    void ApplyFilter();
    void OnAddBookmark();
    void OnDeleteBookmark();
    void OnRequest();

    CReportControl* Grid() const { return m_pGrid; }
    QComboBox* Regions() const { return m_pRegion; }
    QComboBox* Bookmarks() const { return m_pBookmark; }
    QCheckBox* DesignatedCheck() const { return m_pDesignated; }
    QLineEdit* SearchEdit() const { return m_pSearch; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateData(bool save);

    CPloverApp& m_app;
    QVector<QIcon> m_images;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pPhone = nullptr;
    QComboBox* m_pRegion = nullptr;
    QLineEdit* m_pSearch = nullptr;
    CReportControl* m_pGrid = nullptr;
    QCheckBox* m_pDesignated = nullptr;
    QComboBox* m_pBookmark = nullptr;
};

// The board's sharing dialogs: the hand-over company comes from this dialog.
class COrderPushDialogs : public CViewHome::IShareDialogs {
public:
    COrderPushDialogs(CPloverApp& app, QWidget* parent) : m_app(app), m_pParent(parent) {}
    bool CanChooseHandOverCompany() const override { return true; }
    int ChooseHandOverCompany() override;

private:
    CPloverApp& m_app;
    QWidget* m_pParent;
};

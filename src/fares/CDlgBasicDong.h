#pragma once
// The base districts (dialog 1446 "기준동 설정"): the region's district tree,
// the base districts of a company and fare type and the dongs registered
// under one; the ticked dongs are registered under the chosen base district.
#include "services/CFareService.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class CPloverApp;
class CRecordDongData2;
class CRecordDongGroup;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgBasicDong : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1446;
    enum ControlId {
        kCompanyId = 687,
        kFareTypeId = 682,
        kBaseNameId = 2175,
        kRegisterId = 1,
        kAddTypeId = 2136,
        kCloseId = 2,
        kTreeId = 990,
        kBaseGridId = 992,
        kMemberGridId = 993,
    };

    explicit CDlgBasicDong(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgBasicDong() override;

    // The chosen base district (0: none) and its name (edit 2175).
    int m_nBaseCode = 0;
    QString m_strBaseName;
    // The rows grid 993 shows.
    std::vector<CRecordDongData2*> m_arrMembers;

    // "타입 추가": the fare-type dialog for a company, modal. Unset, the
    // button stays disabled.
    std::function<void(QWidget* parent, int companyID)> m_fnRunPriceType;

    void OnInitDialog();
    void ReadControls();
    void WriteControls();

    // The tree from the rows of "ca_DongData", in their order: a code up to
    // 99 a province, up to 9999 a city under its province, above that a
    // dong under its city (under its province when it has none). The number
    // of rows made.
    int BuildDongTree(const std::vector<CFareService::tagDongRow>& rows);
    void MakeDongTree();
    void LoadBaseDongs();
    void ShowMembers(CReportRecord* baseRow);
    void OnCompanyChanged();
    void OnFareTypeChanged();
    // A click in the tree: in the check column of a dong (code above
    // 10000) it toggles the tick and makes the dong the base district.
    void OnTreeClicked(CReportRecord* record, CReportColumn* column);
    void ToggleDong(CRecordDongGroup* row);
    // "기준동 등록": every ticked dong under the chosen base district.
    void OnRegister();
    void OnAddType();

    int ChosenCompany() const;
    int ChosenFareType() const; // 0 without a selection

    QComboBox* CompanyList() const { return m_pCompany; }
    QComboBox* FareTypeList() const { return m_pFareType; }
    QLineEdit* BaseNameEdit() const { return m_pBaseName; }
    QPushButton* RegisterButton() const { return m_pRegister; }
    QPushButton* AddTypeButton() const { return m_pAddType; }
    CReportControl* Tree() const { return m_pTree; }
    CReportControl* BaseGrid() const { return m_pBaseGrid; }
    CReportControl* MemberGrid() const { return m_pMemberGrid; }
    CReportColumn* CheckColumn() const { return m_pCheckColumn; }

public slots:
    // Enter registers, as the default button does.
    void accept() override { OnRegister(); }

private:
    // Registers the ticked dongs among `parent`'s children (the top level
    // when null), each group of one parent with its last message.
    void RegisterChildren(CReportRecord* parent);
    void RegisterGroup(const std::vector<CReportRecord*>& rows);

    CPloverApp& m_app;
    QComboBox* m_pCompany = nullptr;
    QComboBox* m_pFareType = nullptr;
    QLineEdit* m_pBaseName = nullptr;
    QPushButton* m_pRegister = nullptr;
    QPushButton* m_pAddType = nullptr;
    QPushButton* m_pClose = nullptr;
    CReportControl* m_pTree = nullptr;
    CReportControl* m_pBaseGrid = nullptr;
    CReportControl* m_pMemberGrid = nullptr;
    CReportColumn* m_pCheckColumn = nullptr;
    QVector<QIcon> m_icons;
};

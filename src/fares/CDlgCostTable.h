#pragma once
// The fare table editor (dialog 1216 "요금표"): the section fares of one
// company of the group between two districts, searched, saved, deleted and
// edited (CDlgCostAdd) through the fare service. Which procedures run
// depends on the login (cost items), the chosen company (new fare scheme)
// or neither (fares keyed by district names); see CFareService.
#include "controls/IBizPickTarget.h"
#include "controls/IFindWordOwner.h"
#include "controls/IGroupFindOwner.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class CDlgCostAdd;
class CDlgFindBiz;
class CDlgFindWord;
class CDlgGroupFind;
class CPloverApp;
class CRecordCostTable;
class CReportControl;
class CReportRecord;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDlgCostTable : public QDialog, public IFindWordOwner, public IBizPickTarget, public IGroupFindOwner {
    Q_OBJECT
public:
    static constexpr int IDD = 1216;
    enum ControlId {
        kCompanyId = 615,
        kBasicModeId = 1045,
        kClientModeId = 1063,
        kFareTypeLabelId = 2105,
        kFareTypeId = 616,
        kClientNameId = 916,
        kFindClientId = 484,
        kStartId = 913,
        kStartLabelId = 914,
        kDestId = 816,
        kDestLabelId = 915,
        kSearchId = 525,
        kSaveId = 511,
        kDeleteId = 423,
        kGridId = 984,
        // the distance fares
        kRegionKindId = 1108,
        kBasicKindId = 1109,
        kRegion1Id = 2357,
        kRegion2Id = 2358,
        kBaseKmId = 818,
        kBaseFareId = 774,
        kExtraKmId = 952,
        kExtraFareId = 773,
        kDistanceSaveId = 426,
        kDistanceDeleteId = 427,
        kDistanceGridId = 985,
    };
    static constexpr int kFareCount = 6;
    // 오토바이, 다마스, 라보, 밴, 트럭, 지하철
    static constexpr int kFareIds[kFareCount] = {728, 811, 855, 949, 945, 854};

    explicit CDlgCostTable(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCostTable() override;

    // Preset by a modal opener before OnInitDialog.
    int m_nFareMode = 0; // 0 basic fare, 1 business-client fare
    int m_nClientID = 0;
    QString m_strClientName;

    QString m_strStart, m_strDest;
    int m_nStartCode = 0, m_nDestCode = 0;
    int m_nStartArea = 0, m_nDestArea = 0; // sent with the saves; always 0 here
    QString m_strStartSido, m_strStartGugun, m_strDestSido, m_strDestGugun;
    QString m_strStartLabel, m_strDestLabel;
    QString m_strFare[kFareCount];
    int m_nPopupSide = 0; // 0 the popup serves the start, 1 the destination

    // Runs the fare editor and the client search modally (tests answer them).
    std::function<int(CDlgCostAdd&)> m_fnRunCostAdd;
    std::function<int(CDlgFindBiz&)> m_fnRunFindBiz;

    void OnInitDialog();
    // The form into the members, the members into the form.
    void ReadControls();
    void WriteControls();

    int LoadSectionFares();
    void SaveSectionFare();
    void DeleteSectionFares();
    void EditSectionFare(CReportRecord* record);
    void LoadFareTypes();

    // The distance fares ("거리 요금"): kind 0 between two provinces, 1 basic.
    int m_nDistanceKind = 0;
    QString m_strBaseKm, m_strBaseFare, m_strExtraKm, m_strExtraFare;
    void LoadDistanceCosts();
    void SaveDistanceFare();
    void DeleteDistanceFare();
    // The kind radios: 0 selects the first province in both lists, 1
    // clears and disables them.
    void OnDistanceKind(int kind);

    void OnWordSelected() override;
    // The customer-group list's pick (and its "no group" of an empty
    // search): the chosen client, its id and name stay as they are.
    void OnGroupSelected(int groupId, const QString& groupName) override;
    // ↓ in the 거래처 edit: the list placed under it and searched with its text.
    void ShowGroups();
    void OnBizPicked(int bizID, const QString& name) override;

    void OnBasicMode();
    void OnClientMode();
    void OnCompanyChanged();
    void OnFindClient();
    // Enter in the start (side 0) or the destination (side 1) edit.
    void OnDistrictEnter(int side);

    // The scheme tests, made afresh at each operation.
    bool IsCostItemLogin() const;
    bool IsNewPriceChosen() const;
    int ChosenCompany() const;
    int ChosenFareType() const; // the item data of list 616; the cost item's position for a cost-item login

    QComboBox* CompanyList() const { return m_pCompany; }
    QComboBox* FareTypeList() const { return m_pFareType; }
    QRadioButton* BasicRadio() const { return m_pBasic; }
    QRadioButton* ClientRadio() const { return m_pClient; }
    QLineEdit* ClientEdit() const { return m_pClientName; }
    QPushButton* FindClientButton() const { return m_pFindClient; }
    QLineEdit* StartEdit() const { return m_pStartEdit; }
    QLineEdit* DestEdit() const { return m_pDestEdit; }
    QLineEdit* StartLabel() const { return m_pStartLabel; }
    QLineEdit* DestLabel() const { return m_pDestLabel; }
    QLineEdit* FareEdit(int i) const { return m_pFare[i]; }
    QPushButton* SearchButton() const { return m_pSearch; }
    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* DeleteButton() const { return m_pDelete; }
    QLabel* FareTypeLabel() const { return m_pFareTypeLabel; }
    CReportControl* Grid() const { return m_pGrid; }
    QRadioButton* RegionKindRadio() const { return m_pRegionKind; }
    QRadioButton* BasicKindRadio() const { return m_pBasicKind; }
    QComboBox* Region1List() const { return m_pRegion1; }
    QComboBox* Region2List() const { return m_pRegion2; }
    QLineEdit* BaseKmEdit() const { return m_pBaseKm; }
    QLineEdit* BaseFareEdit() const { return m_pBaseFare; }
    QLineEdit* ExtraKmEdit() const { return m_pExtraKm; }
    QLineEdit* ExtraFareEdit() const { return m_pExtraFare; }
    QPushButton* DistanceSaveButton() const { return m_pDistanceSave; }
    QPushButton* DistanceDeleteButton() const { return m_pDistanceDelete; }
    CReportControl* DistanceGrid() const { return m_pDistanceGrid; }
    CDlgFindWord* FindWord() const { return m_pFindWord.get(); }
    CDlgGroupFind* GroupFind() const { return m_pGroupFind.get(); }

public slots:
    // Enter does nothing on this form.
    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EmptyGrid();
    void BuildDistancePage(QGridLayout* top, int row);
    void ReadDistanceControls();
    void AddRow(CRecordCostTable* row);
    void OnDistrictEdited(int side);
    void OnClientEditLeft();
    int RunCostAdd(CDlgCostAdd& dlg);
    int RunFindBiz(CDlgFindBiz& dlg);

    CPloverApp& m_app;
    QComboBox* m_pCompany = nullptr;
    QRadioButton* m_pBasic = nullptr;
    QRadioButton* m_pClient = nullptr;
    QLabel* m_pFareTypeLabel = nullptr;
    QComboBox* m_pFareType = nullptr;
    QLineEdit* m_pClientName = nullptr;
    QPushButton* m_pFindClient = nullptr;
    QLineEdit* m_pStartEdit = nullptr;
    QLineEdit* m_pStartLabel = nullptr;
    QLineEdit* m_pDestEdit = nullptr;
    QLineEdit* m_pDestLabel = nullptr;
    QPushButton* m_pSearch = nullptr;
    QLineEdit* m_pFare[kFareCount] = {};
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pDelete = nullptr;
    CReportControl* m_pGrid = nullptr;
    QRadioButton* m_pRegionKind = nullptr;
    QRadioButton* m_pBasicKind = nullptr;
    QComboBox* m_pRegion1 = nullptr;
    QComboBox* m_pRegion2 = nullptr;
    QLineEdit* m_pBaseKm = nullptr;
    QLineEdit* m_pBaseFare = nullptr;
    QLineEdit* m_pExtraKm = nullptr;
    QLineEdit* m_pExtraFare = nullptr;
    QPushButton* m_pDistanceSave = nullptr;
    QPushButton* m_pDistanceDelete = nullptr;
    CReportControl* m_pDistanceGrid = nullptr;
    std::unique_ptr<CDlgFindWord> m_pFindWord;
    std::unique_ptr<CDlgGroupFind> m_pGroupFind;
    QString m_strClientNameBefore; // the client name when the edit was entered
};

#pragma once
// The ribbon as data: the system menu, the quick access bar and the tabs with
// their groups and controls, chosen by the operator's rights, the region and
// the company. The frame builds its widgets from it; tests read it directly.
#include <QString>
#include <QStringList>
#include <QVector>

class CPloverApp;

// What decides which tabs and controls exist.
struct CRibbonContext {
    bool bRightSendSms = false;
    bool bRightCustomerAdmin = false;
    bool bRightRiderAdmin = false;
    bool bRightSettlement = false;
    bool bRightExcel = false;
    bool bRightRiderCharge = false;
    int nRegion = 0;       // the server region
    int nCompanyCode = 0;
    int nCenterCode = 0;   // the company's call centre
    int nColHeight = 0;    // board row height in pixels
    static CRibbonContext FromApp(const CPloverApp& app);
    bool IsOwnCenter() const { return nCompanyCode == nCenterCode; }
};

enum class RibbonKind { Button, Combo, Edit, Check, Radio, Label, MenuButton, DatePicker, ColorPicker, Separator };
enum class RibbonStyle { Auto, Large, Small };

struct CRibbonControlSpec {
    int id = 0;
    RibbonKind kind = RibbonKind::Button;
    QString caption;
    QString description; // tooltip
    QString hint;        // grey text of an empty edit
    RibbonStyle style = RibbonStyle::Auto;
    int width = 0;       // 0: the kind's default
    int height = 0;
    QStringList items;   // combo items
    QVector<int> itemValues;
    int selected = -1;   // combo item selected when built; -1 none
    bool beginGroup = false; // starts a new column
    bool hidden = false;
};

struct CRibbonGroupSpec {
    int id = 0;
    QString caption;
    QString description;
    QVector<CRibbonControlSpec> controls;
};

struct CRibbonTabSpec {
    int id = 0;
    QString caption;
    int colour = 1; // context colour index 1-6
    QVector<CRibbonGroupSpec> groups;
    const CRibbonControlSpec* FindControl(int id) const;
    QVector<int> ControlIds() const;
};

struct CRibbonMenuItem {
    int id = 0; // 0: separator
    QString caption;
};

struct CRibbonSpec {
    CRibbonControlSpec systemButton;
    QVector<CRibbonMenuItem> fileMenu;
    QVector<CRibbonControlSpec> quickAccess;
    QVector<CRibbonTabSpec> tabs;
    const CRibbonTabSpec* FindTab(int id) const;
    QVector<int> TabIds() const;
};

// Ids of the ribbon's shared controls.
namespace RibbonIds {
constexpr int SystemButton = 198;
constexpr int DateFrom = 700, DateTo = 701;
constexpr int ComboVehicle = 607, ComboPayment = 656, ComboBoardCompany = 145, ComboRowHeight = 640;
constexpr int ColorGallery = 174, FirstColorPicker = 117, LastColorPicker = 124;
constexpr int NewOrder = 175;
constexpr int RowHeightFirst = 18, RowHeightStep = 2, RowHeightCount = 10;
} // namespace RibbonIds

// The row-height combo's item for a height: (height - 18) / 2 truncated
// toward zero; -1 when that is no item.
int RowHeightIndex(int colHeight);

// A string-table entry "description\ncaption": the caption after the line
// break, the description before it; without a break the entry is the caption.
struct CRibbonCaption {
    QString caption;
    QString description;
};
CRibbonCaption SplitCaptionEntry(const QString& entry);

CRibbonSpec BuildRibbonSpec(const CRibbonContext& ctx);

#pragma once
// The dispatch dialog "기사 배차": the orders to dispatch, the rider search by
// distance from the order's start, the picked rider's details and current
// orders, the SMS text with its byte count, the callback number and the
// reservation; "PDA 배차" and "SMS 배차" dispatch every order to the rider,
// one server call per order.
//
// Openers construct it, set the opener members, run it modally and read the
// result members after OK (see OpenRiderFind).
#include "core/CObjOrder.h"
#include "services/CResult.h"

#include <QDateTime>
#include <QDialog>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

class CPloverApp;
class CPloverDoc;
class CReportControl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

class CDlgRiderFind : public QDialog {
    Q_OBJECT
public:
    // The grid whose rows are the orders to dispatch (the board, the shared
    // list, the past-order list); it hands out the rows' orders.
    class ISourceGrid {
    public:
        virtual ~ISourceGrid() = default;
        // The orders of the checked rows, in grid order.
        virtual QVector<const CObjOrder*> CheckedOrders() const = 0;
        // The order of the first selected row, or null.
        virtual const CObjOrder* SelectedOrder() const = 0;
    };

    enum Mode { ModeNoSms = -1, ModeTerminal = 0, ModeSms = 1, ModeSmsCustomer = 2 };

    explicit CDlgRiderFind(CPloverDoc& doc, QWidget* parent = nullptr);
    ~CDlgRiderFind() override;

    // --- opener members ---
    ISourceGrid* m_pSourceGrid = nullptr;
    int m_nSourceKind = 0;          // 0 board rows, 1 shared-order rows, 2 past-order rows
    int m_nMode = ModeTerminal;
    int m_nTargetState = -1;        // -1: the dispatch chooses (3 terminal, 4 SMS)
    bool m_bPickOnly = false;       // the order window only picks a rider
    bool m_bOldOrder = false;
    bool m_bPastOrder = false;
    int m_nOrderX = 0;
    int m_nOrderY = 0;
    const CObjOrder* m_pOrder = nullptr;
    // Runs the template editor modally (the application's RunModal unless set).
    std::function<int(QDialog&)> m_pfnRunModal;
    // --- opener and result members ---
    QString m_strSmsText;
    // --- result members ---
    int m_nRiderID = 0;
    QDateTime m_timeReserve;
    bool m_bReserved = false;
    QString m_strReleaseMin;
    bool m_bPickedByEnter = false;
    bool m_bOtherRiders = false;
    bool m_bOnDuty = false;
    int m_nRadius = 4;              // 0 500m, 1 1km, 2 2km, 3 3km, 4 전체
    QString m_strSearch;
    QVector<int> m_arrSeenState;
    int m_nSmsTemplate = 0;
    std::array<QString, 4> m_strSmsTemplate;
    QString m_strCallback;
    bool m_bDispatched = false;     // set when a dispatch or a pick went through
    QString m_strRiderCompany;
    int m_nRiderNo = 0;
    QString m_strRiderName;
    QString m_strRiderPhone;
    QString m_strRiderPda;

    // Runs the opening steps (done by the first show, or by tests).
    void OnInitDialog();

    void LoadSelectedOrders();
    void LoadCallbackNumbers();
    void SelectCallbackCompany(int companyID);
    void SearchRiders();
    static double GetDistance(int x0, int y0, int x, int y);
    void PickRider(int riderID);
    void ShowPickedRider();
    void LoadRiderOrders();
    void MakeDefaultSmsText();

    // The company's four templates read again into m_strSmsTemplate; true
    // when the chosen one (m_nSmsTemplate) is not empty. Without a row the
    // templates held stay and the answer is false.
    bool LoadSmsTemplates();
    // The chosen template expanded for the preview order into m_strSmsText,
    // the text box (asterisks and read-only when the operator may not read
    // it) and the byte label (the real text's bytes).
    void PreviewSmsTemplate();
    // The SMS text of one order of the grid: the chosen template expanded,
    // or the order summary when that template is empty. Never masked.
    QString BuildOrderSmsText(const CObjOrder& order) const;
    // Template button 1-4 (index 0-3): chosen, templates read again, preview.
    void OnTemplateButton(int index);
    // The editor button: the template editor for the preview order, then the
    // templates read again.
    void OnTemplateEditor();

    void OnBnClickedDispatch();
    void OnBnClickedSmsDispatch();

    // Controls the tests drive.
    CReportControl* OrderGrid() const { return m_pOrderGrid; }
    CReportControl* RiderGrid() const { return m_pRiderGrid; }
    CReportControl* RiderOrderGrid() const { return m_pRiderOrderGrid; }
    QPlainTextEdit* SmsEdit() const { return m_pSms; }
    QLabel* ByteLabel() const { return m_pBytes; }
    QComboBox* CallbackCombo() const { return m_pCallback; }
    QCheckBox* ReserveCheck() const { return m_pReserveOn; }
    QDateEdit* ReserveDate() const { return m_pReserveDate; }
    QTimeEdit* ReserveTime() const { return m_pReserveTime; }
    QLineEdit* ReleaseMinEdit() const { return m_pReleaseMin; }
    QPushButton* SmsButton() const { return m_pSmsButton; }
    QPushButton* TemplateButton(int index) const { return m_pTemplateButtons.at(size_t(index)); }
    QPushButton* TemplateEditorButton() const { return m_pTemplateEditor; }
    QCheckBox* OtherRidersCheck() const { return m_pOther; }
    // The orders loaded into the order grid, in grid order (copies).
    const QVector<CObjOrder>& Orders() const { return m_arrOrders; }
    // Enter in the rider grid.
    void OnRiderGridEnter();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The picked rider's orders grid at least as wide as its columns (금액
    // and its 합 계 whole, no scrolling to them) and tall enough for a few
    // rows above the total.
    void KeepRiderOrdersWhole();
    void ReadControls();
    void WriteControls();
    void AddOrderRow(const CObjOrder& order);
    void OnSmsTextChanged();
    void OnSmsFocusOut();
    void OnReserveToggled(bool on);
    // One order by terminal or SMS; false when the server refused it (the
    // run then stops).
    enum class CallResult { Done, Refused, NoRow };
    CallResult CallTerminal(const CObjOrder& order, int seenState, int target);
    static CallResult Answered(const CResult<int>& r);
    CallResult CallSms(const CObjOrder& order, int target, const QStringList& parts);
    // The order of the grid's first row, else m_pOrder; null without one.
    const CObjOrder* PreviewOrder() const;

    CPloverDoc& m_doc;
    CPloverApp& m_app;
    bool m_bInitDone = false;
    QVector<CObjOrder> m_arrOrders;
    // Orders of this dialog that a run already dispatched: a run again after
    // a refusal goes on with the others.
    QSet<int> m_setDone;

    CReportControl* m_pOrderGrid = nullptr;
    CReportControl* m_pRiderGrid = nullptr;
    CReportControl* m_pRiderOrderGrid = nullptr;
    QButtonGroup* m_pRadius = nullptr;
    QCheckBox* m_pOther = nullptr;
    QCheckBox* m_pOnDuty = nullptr;
    QLineEdit* m_pSearch = nullptr;
    QPushButton* m_pSearchButton = nullptr;
    QLineEdit* m_pRiderCompany = nullptr;
    QLineEdit* m_pRiderNo = nullptr;
    QLineEdit* m_pRiderName = nullptr;
    QLineEdit* m_pRiderPhone = nullptr;
    QLineEdit* m_pRiderPda = nullptr;
    QPlainTextEdit* m_pSms = nullptr;
    QLabel* m_pBytes = nullptr;
    QComboBox* m_pCallback = nullptr;
    std::array<QPushButton*, 4> m_pTemplateButtons{};
    QButtonGroup* m_pTemplateGroup = nullptr;
    QPushButton* m_pTemplateEditor = nullptr;
    QCheckBox* m_pReserveOn = nullptr;
    QDateEdit* m_pReserveDate = nullptr;
    QTimeEdit* m_pReserveTime = nullptr;
    QLineEdit* m_pReleaseMin = nullptr;
    QPushButton* m_pDispatchButton = nullptr;
    QPushButton* m_pSmsButton = nullptr;
};

// What the board, the shared-order list and the order window call: the
// dialog over the given orders, run modally through the application (so
// that tests can answer); QDialog::Accepted or Rejected. `setup` sets the
// opener members, `done` reads the results after OK.
int OpenRiderFind(CPloverDoc& doc, QWidget* parent, const std::function<void(CDlgRiderFind&)>& setup,
                  const std::function<void(const CDlgRiderFind&)>& done = {});

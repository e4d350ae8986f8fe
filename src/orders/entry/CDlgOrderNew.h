#pragma once
// The order window: the form of one order, taken from the pool of order
// windows and returned to it (reset and hidden) when the work ends.
#include "controls/IFindWordOwner.h"
#include "controls/IPopupPickedNotify.h"
#include "core/CObjOrder.h"
#include "controls/CAddressSearchOpener.h"
#include "controls/CCardPaymentOpener.h"
#include "controls/IOrderMapPage.h"
#include "services/COrderFormState.h"
#include "services/COrderEditRequest.h"
#include "services/COrderNewRequest.h"
#include "services/CFareService.h"
#include "services/COrderService.h"
#include "services/COrderDispatchRequest.h"
#include "document/CChangeHub.h"
#include "orders/board/CStateMenu.h"

#include <QColor>
#include <QDialog>
#include <QHash>

#include <functional>
#include <map>
#include <memory>

class CPloverApp;
class QComboBox;
class QDateTimeEdit;
class QTabWidget;
class QAbstractButton;
class QGroupBox;
class CReportControl;
class CAutoCustomer;
class CACEdit;
class CObjCustomer;
class COrderWindowPool;
class CDlgFindCustomer;
class CReportColumn;
class CReportRecord;
class QMenu;
class QAction;
class CDlgKyoung;
struct tagCostType;
class CDlgFindWord;
class CDlgConsignment;
class CViewHome;
class CChildRiderInfo;
class CObjRider;
class CObjCompany;
class QTimer;
class CDlgRiderFind;
class CDlgFindRider;
class CChildCMemo;
class CChildCuInportance;
class CChildCustomerInfo2;
class IImportantPlaceOwner;
class ICustomerPanelOwner;
class QKeyEvent;

class CDlgOrderNew : public QDialog, public COrderFormState, public IPopupPickedNotify {
    Q_OBJECT
public:
    static constexpr int IDD = 1390;
    static constexpr int kFormWidth = 776;
    static constexpr int kTruckPanelWidth = 281;
    enum Page { PageToday, PagePast, PageChanges, PageRider, PageMemo, PageSms, PageCustomer, PageMap, PagePlaces };

    explicit CDlgOrderNew(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgOrderNew() override;

    // The control with a resource id, or null.
    QWidget* Control(int id) const { return m_controls.value(id); }
    template <class T>
    T* Ctl(int id) const { return qobject_cast<T*>(m_controls.value(id)); }

    void DoDataExchange(bool save); // true: controls to members
    void ResetForm();
    // A window handed out by the pool: reset unless it was since its last
    // use, the plain title and the times of now.
    void PrepareForUse();
    void ShowTruckPanel(bool show);
    void FillVolumeCombo();
    void FillWeightCombo();
    void FillHourCombos();
    void FillMinuteCombos();
    void FillTruckKindCombo(int tonIndex);
    void OnBnClickedReserve();
    void OnEnKillfocusPhone();

    // The new-order requests; true when the order was saved. Receive is 접수
    // (209), the others 208. The window resets and hides after a saved order
    // (not after the card save); a refusal keeps the form. readForm false:
    // the members are already read and prepared by the caller.
    bool SaveNewOrder(COrderNewRequest::Action action, bool readForm = true);
    bool CheckSpendingLimit();
    // The request's context from the application, the document and the pickers.
    COrderNewRequest::tagContext RequestContext() const;

    // The receiving company and what follows from it.
    void SetReceiveCompany(int companyId, bool keepCarKind);
    // The company's name and the defaults a new order takes from it.
    void TakeCompanyDefaults(const CObjCompany& company, bool keepCarKind);
    // The company edit (782): its candidates are the own companies; it shows
    // the receiving company and stands for it until the operator types.
    void FillCompanyCandidates();
    void ShowReceiveCompany();
    CACEdit* CompanyEdit() const { return m_pEditCompany; }
    void ApplyFareSaveLayout();
    void FillRemarkCombo();
    void FillDispatchGroupCombo(int companyId);
    void OnCbnSelchangeRemark();
    // The own company whose phone list holds the number (digits compared), 0 when none.
    int FindCompanyByPhone(const QString& number) const;
    void PresetIncomingCall(const QString& calledLine, const QString& caller);
    void PresetCustomer(int companyId, const QString& phone);
    void SearchCustomer(int mode);
    void ReloadCustomerById();
    void OnBnClickedReceiptTime();
    long OnPopupPicked(int wParam, int lParam) override;
    CAutoCustomer* CustomerPopup() const { return m_pCustomerPopup; }

    // Loading a stored order: LoadOrder reads today's order from the
    // document, LoadPastOrder an order of an earlier day from the server.
    bool LoadOrder();
    bool LoadPastOrder();
    // After a save refused because the order changed elsewhere (-400): asks
    // whether to load the order as it now stands, giving up what was typed
    // here; true when it was loaded again.
    bool OfferReload();
    // The stored order loaded again into a fresh form (the window stays its own).
    bool ReloadOrder();
    void LoadRiderOrders(int riderId);
    float CalcStraightDistance() const;
    // The start-to-destination distance as the company measures it (the
    // car route or CalcStraightDistance), and that distance into
    // m_fDistance and its whole kilometres into m_strDistance.
    float TripDistance() const;
    void SetTripDistance();
    // The order shown: the document's entry, or the window's own copy of an
    // order of an earlier day (kept until the next load or reset). The
    // document's entry is followed through its notices: after the day's
    // orders were reloaded it points at the new entry, after the order left
    // the cache it is null.
    const CObjOrder* m_pOrder = nullptr;
    void OnOrderNotice(int shownOrderID, const COrderChange& change);

    // --- history pages, remarks, company menu and copies ---
    // The selected tab page's filler.
    void ShowCurrentPage();
    void FillTodayPage();
    void FillPastOrdersPage();
    void FillChangeLogPage();
    void FillSmsPage();
    // A listed order's places, fares, payment and vehicle into the form
    // (click in 과거내역, double click in 당일내역; not on the first two columns).
    void OnPastOrderClicked(CReportRecord* record, CReportColumn* column);
    void OnTodayOrderDblClicked(CReportRecord* record, CReportColumn* column);
    void CopyListedOrder(const CObjOrder& order);
    void OnBnClickedRemarkAdd();
    void OnBnClickedRemarkDelete();
    void OnCbnSelchangeDispatchGroup();
    // Button 400: the company menu; ChooseCompany applies a choice.
    void OnBnClickedCompanyDrop();
    void ChooseCompany(int companyId);
    // Button 464 and its drop-down: the form into a new window of the pool.
    void OnCopyDropDown();
    CDlgOrderNew* OnBnClickedCopyOrder();
    // Runs a popup menu at a screen point and gives the chosen action (null
    // for none); tests answer in its place.
    std::function<QAction*(QMenu&, const QPoint&)> m_fnRunMenu;
    // The pool this window came from (null for a window made on its own).
    COrderWindowPool* m_pPool = nullptr;
    bool m_bTodayPageInit = false, m_bPastPageInit = false, m_bChangePageInit = false, m_bSmsPageInit = false;
    // The orders read for the 과거내역 page, by order id; emptied by ResetForm.
    std::map<int, std::unique_ptr<CObjOrder>> m_mapPastOrders;
    // --- end of history pages ---

    // --- customer lookup and pick ---
    // Enter in the phone field (761) and in the customer-name field (776);
    // false when the phone text is refused (the key is not used).
    bool SearchCustomerByPhone();
    void SearchCustomerByName();
    // The wider lookup over the office's companies (CDlgFindCustomer).
    void OfferFoundCustomers();
    CDlgFindCustomer* FindCustomerPopup() const { return m_pFindCustomer; }
    // A pick of the customer popup (row >= 0), a received call's customer
    // (-2, customer id) or nothing found (-1): into the block m_nPlaceTarget names.
    long OnCustomerPicked(int wParam, int lParam);
    // A pick of the wider lookup: the customer (and its company) as the orderer.
    void OnFindCustomerPicked(int row);
    std::unique_ptr<CObjCustomer> LoadCallListCustomer(int customerId);
    int ShowUnpaidBalance(int customerId);
    void LoadOrdererByCustomerId(int customerId);
    // One of the customer's important places into the start or destination.
    struct tagImportantPlace {
        QString strName, strContact, strDept, strPhone, strPhone2, strDong, strAddress, strCode1, strCode2;
        int nX = 0, nY = 0;
    };
    void SetPlaceFromImportantCustomer(const tagImportantPlace& place, bool start);
    // Buttons 2071 and 2072: the start or destination saved as an important place.
    void OnBnClickedStartPlaces();
    void OnBnClickedDestPlaces();
    // --- end of customer lookup ---

    // --- payment, vehicle and trip options; truck panel (CDlgOrderNewOptions.cpp, CDlgOrderNewTruck.cpp) ---
    void OnBnClickedPrepaid();            // 431 선불
    void OnBnClickedCollect();            // 393 착불
    void OnBnClickedCredit();             // 465 신용
    void OnCreditDropDown();
    void OnBnClickedTransfer();           // 509 송금
    void OnTransferDropDown();
    void OnCardDropDown();                // 389 카드, click and drop
    void OnBnClickedMileagePay();         // 2139 적립금
    void OnBnClickedUnpaid();             // 432 미수
    void OnBnClickedCarKind(int kind);    // 455 오토 0, 420 다마 1, 472 라보 2, 379 밴 3, 380 지하철 4
    void OnAutoDropDown();
    void OnSubwayDropDown();
    void OnTruckDropDown();               // 498 트럭, click and drop
    void OnBnClickedTrip();               // 499
    void OnTripDropDown();
    void OnBnClickedSurchargeKind();      // 479
    void OnSurchargeDropDown();
    void OnBnClickedVia();                // 452
    void OnBnClickedExpress();            // 384
    void OnBnClickedFareType();           // 510
    void OnFareTypeDropDown();
    void OnShareDropDown();               // 2111
    void OnBnClickedInvoice();            // 2362
    void OnInvoiceDropDown();
    void OnBnClickedSendInvoice();        // 2361
    // The truck panel's summary at the head of the remark (companies 1828 and 1).
    void BuildTruckOptionText();
    void OnTruckLoadShare(int share);     // 2320 독차 0, 2321 혼적 1
    void OnTruckPanelChanged();           // methods, loading days, the combos
    void OnTruckUnloadDay(int day);       // 2346-2349
    void OnTruckDaysEdited(bool unload);  // 2338, 2339
    void OnTruckResetLoad();              // 2340
    void OnTruckResetUnload();            // 2351
    // The via-point editor of this window (kept between uses).
    CDlgKyoung& ViaEditor();
    // Runs the via-point editor modally; tests answer in its place.
    std::function<int(CDlgKyoung&)> m_pfnRunViaEditor;
    // Orders registered before it keep their ton index in the fixed ton names.
    static QDateTime TonListCutOver();
private:
    void WireOptions();
    void WireTruckPanel();
    void EnableTruckCombos();  // volume and weight for 혼적, unloading time unless 당착/내착
    bool RefuseCardPaid(std::initializer_list<int> guarded);
    void ShowPayPressed();
    void ShowCarPressed();
    void ResetCreditCaption();
    void PrefixRemark(const QString& tag);
    void EnablePayForCar(bool enable);
    QAction* RunButtonMenu(QMenu& menu, int id, int dx);
    const QVector<tagCostType>* FareTypeList(int companyId) const;
    void RepriceForType();
    std::unique_ptr<CDlgKyoung> m_pViaEditor;
public:
    // --- end of options ---
    // --- completion, cancellation, today's state menu, external rider, consignment ---
    // (CDlgOrderNewState.cpp)
    static constexpr int kPartnerShareCode = 15; // the share mark of the program company
    // 완료 (429): the loaded order to state 6 with its rider; true when saved.
    bool OnBnClickedComplete();
    // 플사공유 (387): marks or unmarks the form's order; stored with the next save.
    void OnBnClickedPartnerShare();
    // Grid 1010's right click: the state menu of the row's order, then its command.
    void OnTodayGridRClick(CReportRecord* record, const QPoint& globalPos);
    // The menu for one order: items, reason captions and enabling.
    QVector<CStateMenuItem> TodayStateMenu(const CObjOrder& order) const;
    // One command of that menu for the order with this id, sent at once.
    void RunTodayStateCommand(int id, int orderId);
    // 취소 (388): the click cancels with "기타취소"; the drop-down offers the reasons.
    bool OnBnClickedCancelOrder();
    bool OnCancelDropDown();
    // 외부 (2085): the external rider, then the dispatch to the chosen rider.
    struct tagExternalRider {
        int nOrderID = 0;
        int nVersion = 0; // the window's row version of the order; one more once the dialog stored the rider
        QString strName, strPhone, strCarNo;
        int nRiderID = 0, nRiderNo = 0;
        QString strFoundName, strCompanyName;
    };
    bool OnBnClickedExternalRider();
    void OnBnClickedRiderPosition();
    void OnBnClickedShareScope() {}
    // 탁송정보 (413): the consignment window, loaded from the server the first time.
    void OnBnClickedConsignment();
    CDlgConsignment* Consignment() const { return m_pDlgConsignment; }
    // The board the two delegated menu commands run on; null: the main frame's.
    CViewHome* m_pBoard = nullptr;
    // The free-text cancellation reason (false when dismissed); unset, the
    // commands that need it stay disabled.
    std::function<bool(QString& reason)> m_fnAskCancelReason;
    // The external-rider dialog (false unless saved) and the plain dispatch
    // request of the window, given the state the window held; 외부 stays
    // disabled until both are there.
    std::function<bool(tagExternalRider& rider)> m_fnAskExternalRider;
    std::function<bool(int stateBefore)> m_fnSendDispatch;
    void UpdateExternalRiderButton();
    // Centres the window's map page; unset while the window has none.
    std::function<void(int x, int y)> m_fnCenterMap;
private:
    void WireStateActions();
    CViewHome* Board() const;
    bool SendStateEdit(COrderEditRequest::Action action, int reasonCode, const QString& reason);
    void CancelTodayOrder(int orderId, int reasonIndex);
    void RefillTodayLater();
    CDlgConsignment* m_pDlgConsignment = nullptr;
public:
    // --- end of completion and cancellation ---
    // --- card payment (CDlgOrderNewCard.cpp) ---
    // 카드결제 (2221): pays for the window's order, a new one saved first,
    // or cancels its approved payment.
    void OnBnClickedCardPayment();
    // Saves the window's new order and keeps the window open with it. Gives
    // the new id, a refusal code below 0 or 0 when nothing was saved;
    // m_nOrderId takes only a saved order's id.
    int SaveBeforeCardPayment();
    // The card payment dialog; unset, 카드결제 stays disabled.
    void SetCardPaymentDialog(std::function<void(const CCardPaymentRequest&)> open);
private:
    void WireCardPayment();
    QString CardPaymentTID();
    std::function<void(const CCardPaymentRequest&)> m_pfnCardPayment;
public:
    // --- end of card payment ---
    // --- incoming number (CDlgOrderNewAddPhone.cpp) ---
    // 번호추가 (497): the phone field's number linked to a customer of the
    // receiving company, or a new customer under it; the one chosen becomes
    // the orderer, else nothing changes.
    void OnBnClickedAddPhone();
private:
    void WireAddPhone();
public:
    // --- end of incoming number ---

    // --- map page (CDlgOrderNewMap.cpp) ---
    static constexpr int kMapTimerId = 10070;
    static constexpr int kMapDelay_ms = 500;
    // Tab page 7, made once by COrderMapOpener when it is first needed; null
    // until then. Without an opener the tab and the map buttons 2068, 2073
    // and 2082 stay disabled.
    IOrderMapPage* m_pMapView = nullptr;
    // The opener is there: the tab and the map buttons are enabled.
    bool m_bMapPageOffered = false;
    void ShowMapPage();
    // Makes the page on its first use; false without an opener.
    bool MakeMapPage();
    // Page 7 selected: the page is prepared and timer 10070 started.
    void OnMapPageShown();
    // Timer 10070: the one drawing of a showing.
    void OnMapTimer();
    // What the drawing shows, from the form and the riders on duty.
    tagOrderMapContent MapPageContent() const;
    QTimer* MapTimer() const { return m_pMapTimer; }
private:
    // Kills timer 10070 and loads the page again, so that the window's next
    // order does not show this order's rider and route.
    void ResetMapPage();
    void ReloadMapPage();
    // After a load: page 7 for a rider whose position is known, else page 0.
    void SelectPageAfterLoad();
    // The order's rider among the riders on duty with a known position.
    const CObjRider* PositionedRider() const;
    // The rider card holds the order's rider with a position.
    bool RiderCardKnowsPosition() const;
    QTimer* m_pMapTimer = nullptr;
public:
    // --- end of map page ---

    // --- rider page (CDlgOrderNewRider.cpp) ---
    // Tab page 3, made on its first showing; null until then.
    CChildRiderInfo* m_pRiderCard = nullptr;
    // Page 3 shown: the card made once, given the order and its rider loaded
    // (a partner program's rider through the order); focused unless the
    // load of an order fills it.
    void ShowRiderPage(bool focus = true);
    // --- end of rider page ---

    // --- customer panel (CDlgOrderNewCustomerPanel.cpp) ---
    // Tab page 6, made with the window.
    CChildCustomerInfo2* CustomerPanel() const { return m_pCustomerPanel; }
    // Page 6 shown: the panel cleared, given the company and the order's
    // customer (a new one below 1).
    void ShowCustomerPage();
    // A new customer: page 6 with the caller's number as its main phone.
    void PrepareNewCustomerPanel();
    // What the panel writes into the window.
    void OnCustomerPanelSaved(int customerId);
    void OnCustomerPanelMileage(int balance);
    void OnCustomerPanelDong(const QString& dong);
    void OnCustomerPanelName(const QString& name);
    QString CustomerPanelPhone() const;
private:
    void MakeCustomerPanel();
    CChildCustomerInfo2* m_pCustomerPanel = nullptr;
    std::unique_ptr<ICustomerPanelOwner> m_pCustomerPanelOwner;
public:
    // --- end of customer panel ---

    // --- memo and important-places pages (CDlgOrderNewMemos.cpp) ---
    // Tab pages 4 and 8, made on their first showing; null until then.
    CChildCMemo* MemoPanel() const { return m_pMemoPanel; }
    CChildCuInportance* PlacesPanel() const { return m_pPlacesPanel; }
    // Page 4 shown: the order's customer's memos.
    void ShowMemoPage();
    // Page 8 shown: the order's customer's important places.
    void ShowPlacesPage();
private:
    CChildCMemo* m_pMemoPanel = nullptr;
    CChildCuInportance* m_pPlacesPanel = nullptr;
    std::unique_ptr<IImportantPlaceOwner> m_pPlacesOwner;
    // The panel takes the placeholder's place on the tab.
    void PutOnPage(int page, QWidget* panel);
public:
    // --- end of memo and important-places pages ---

    // --- dispatch from the window and its keyboard flow (CDlgOrderNewDispatch.cpp, CDlgOrderNewKeys.cpp) ---
    // 기사배차 (377): the dispatch window, then the order saved and dispatched
    // in one request; true when it went through (the window is then reset).
    bool OnBnClickedAllocateRider();
    // Enter in the rider field (901): the rider search, then the same.
    bool DispatchByKeyboard();
    // The plain request of 외부 and the rider field, given the state the
    // window held; the form is read first.
    bool SendPlainDispatch(COrderDispatchRequest::Path path, int stateBefore);
    // The window-wide key filter: true when the key was used here.
    bool PreTranslateKey(QWidget* target, QKeyEvent* key);
    // Runs the dispatch window, the rider search and the external-rider
    // dialog modally; tests answer in its place.
    std::function<int(QDialog&)> m_pfnRunModal;
    // The text the dispatch window offers as the SMS.
    static QString DispatchSmsText(const COrderFormState& f);
private:
    void WireDispatch();
    void InstallKeyFilter();
    void WatchTyping();
    bool SendDispatch(const COrderDispatchRequest::tagPath& path);
    bool RefuseReceiptDate();
    bool RefuseMissingForDispatch();
    int RunModal(QDialog& dlg);
    int RunFindRider(CDlgFindRider& dlg);
    void FocusSaveButton();
public:
    // --- end of dispatch ---

    QTabWidget* Tab() const { return m_tab; }
    int m_nFormWidth = kFormWidth;
    int m_nTruckPanelWidth = kTruckPanelWidth;

    void accept() override;   // Enter never closes the window
    void reject() override;   // Esc: reset and hide, asked first when something was typed
    // Closing would throw away what the operator typed: asks (Enter keeps the
    // window); true when the window may close.
    bool ConfirmDiscard();
    bool m_bTyped = false;    // the operator typed into the form since it was last reset

    // Receiving, waiting, editing and inquiry (CDlgOrderNewSave.cpp): the
    // handlers of 462 접수, 2079 대기, 394 수정 and 2086 문의; true when the
    // order was saved and the window went back to the pool.
    bool OnBnClickedReceipt();
    bool OnBnClickedWait();
    bool OnBnClickedEdit();
    bool OnBnClickedInquiry();
    // The district search of the start-position step (CDlgFindDong): presets
    // the dong text, true with the dong, its id and position when one was
    // picked; false goes on as after a cancel. Tests answer in its place.
    std::function<bool(QString& dong, int& dongId, int& x, int& y)> m_pfnFindDong;
    // Who answers for taking a dispatched shared order back (mode 0
    // re-receive, 1 re-wait): 1 the company, 2 the rider, 0 dismissed. Unset,
    // CDlgOrderCancel asks.
    std::function<int(const QString& text, int mode)> m_pfnOrderCancelChoice;
    int m_nCancelChoice = 0; // the last choice made

    // --- fares: lookup, totals, fare tables ---
    static constexpr int kFareCap = 1000000; // a looked-up basic fare above it shows as it
    void LookupFare();
    void LookupRiderCost(int mode);      // 1: eleven arguments, 0: ten
    void RepriceOrder(int mode);         // LookupRiderCost(mode) while 기본 holds an amount, else LookupFare
    void RecalcTotals();
    void UpdateSurchargeKind();
    void UpdateSurchargeKindAt(const QDateTime& now);
    void ApplyDiscountPercent();         // 할인 below 100 (not 0) is a percentage of 기본
    void OnBnClickedCommission();
    void OnBnClickedDiscountCheck();
    void OnBnClickedSurchargeCheck();
    void OnBnClickedBasicFare();         // 404
    void OnBnClickedBizFare();           // 411
    // Offers to store the basic fare after 접수: the store's answer, 0 when
    // nothing was stored, -1 when the operator declined.
    int OfferFareTableSave();
    bool UsesFareTypeForm() const;       // the lookup sends dong ids and the fare type
    QString OrderTimeText() const;       // "%d-%d-%d %d:%d:%d" of the order's pickers
    CFareService::tagPriceQuery PriceQuery(); // sets a missing fare type to the company default
    CFareService::tagCostQuery CostQuery(int mode) const;
private:
    void ConnectFareControls();
    void OnFareFocusOut(QObject* watched);
    CFareService::tagOrderFare OrderFare() const;
    void StoreNewSchemeFare(bool biz);
    bool m_bInFareEvent = false;
    // The places changed and the operator kept the fare without a new lookup.
    bool m_bFareStale = false;
    // --- end of fares ---

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void SetDefaultSaveButton();
    void ApplyEditRights();
    void FillRiderText(const CObjOrder& order);
    void WireHistory();
    void WireCustomerLookup();
    void ApplyCustomerPick(const CObjCustomer& c, bool phoneRule);
    void SavePlaceAsImportant(bool start);
    void PlacePopupBelow(QWidget* popup, int id, int left, int width, int height, int dy);
    void ResetHistory();
    QAction* RunMenu(QMenu& menu, const QPoint& at);
    CAutoCustomer* EnsureCustomerPopup();
    QWidget* Add(int id, QWidget* w);
    void SetPressed(int id, bool pressed);
    bool Pressed(int id) const;
    void SetCaption(int id, const QString& caption);
    QString Caption(int id) const;
    QString Text(int id) const;
    void SetText(int id, const QString& text);

    // Receiving, waiting, editing and inquiry (CDlgOrderNewSave.cpp)
    int ChosenCompanyId() const;
    bool RefuseMissing(bool places);
    // A text longer than the column it is saved in: told, the field focused; true refuses.
    bool RefuseTooLong();
    // A start or destination whose dong no search found: asked before the
    // save (No keeps the window); true refuses.
    bool RefuseUnfoundPlace();
    bool RefuseFareTotal(bool receive);
    // Amounts below 0, a fare left from before the places changed and (when
    // asked) a total of 0 won: told or asked before a save; true refuses.
    bool RefuseFareSense(bool askZero);
    bool RefusePartnerShare();
    bool RefusePartnerSharePlaces();
    QDateTime ReserveTime() const;
    bool RefuseReservePast() const;
    void RunStartPositionStep();
    int AskOrderCancelChoice(const QString& text, int mode);
    bool SendEdit(COrderEditRequest::Action action, int choice, bool reserve);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QTabWidget* m_tab = nullptr;
    QGroupBox* m_truckPanel = nullptr;
    QComboBox* m_cmbRemark = nullptr;
    QComboBox* m_cmbDispatchGroup = nullptr;
    QComboBox* m_cmbCreditCash = nullptr;
    QComboBox* m_cmbTruckKind = nullptr;
    QComboBox* m_cmbVolume = nullptr;
    QComboBox* m_cmbWeight = nullptr;
    QComboBox* m_cmbLoadAmPm = nullptr;
    QComboBox* m_cmbUnloadAmPm = nullptr;
    QComboBox* m_cmbLoadHour = nullptr;
    QComboBox* m_cmbUnloadHour = nullptr;
    QComboBox* m_cmbLoadMinute = nullptr;
    QComboBox* m_cmbUnloadMinute = nullptr;
    QDateTimeEdit* m_dtpReceiptDate = nullptr;
    QDateTimeEdit* m_dtpReceiptTime = nullptr;
    QDateTimeEdit* m_dtpReserveDate = nullptr;
    QDateTimeEdit* m_dtpReserveTime = nullptr;
    CAutoCustomer* m_pCustomerPopup = nullptr;
    CACEdit* m_pEditCompany = nullptr;
    CDlgFindCustomer* m_pFindCustomer = nullptr;
    std::unique_ptr<CObjOrder> m_pPastOrder;
    CSubscription m_subShownOrder;
    // ResetForm ran since the pool last handed the window out (a new window counts as reset).
    bool m_bResetSinceUse = true;

    // --- origin and destination places ---
public:
    // Enter in 920 / 817 (상호) and in 927 / 826 (dong).
    void SearchStartByName();
    void SearchDestByName();
    void SearchStartByDong();
    void SearchDestByDong();
    // A pick of the place popup into the block m_nPlaceTarget names.
    void OnPlacePicked();
    // The address dialog's buttons: 529 / 531 구주소, 2077 / 2078 상호, 2209 / 2210 주소.
    void OnBnClickedStartOldAddr();
    void OnBnClickedDestOldAddr();
    void OnBnClickedStartBizSearch();
    void OnBnClickedDestBizSearch();
    void OnBnClickedStartAddr();
    void OnBnClickedDestAddr();
    void OnBnClickedStartClear();  // 532
    void OnBnClickedDestClear();   // 533
    void OnBnClickedStartPos();    // 2068
    void OnBnClickedDestPos();     // 2073
    void OnBnClickedShare();       // 451 공유
    void OnBnClickedNoCommission(); // 2016 수수료 무
    void OnBnClickedPickupReturn(); // 2013 찾아오기
    void OnBnClickedOtherRegion(); // 513 타지역
    void OnBnClickedChargeCustomer(); // 412 고객청구
    CDlgFindWord* PlacePopup() const { return m_pFindWord; }

    // What the address dialog is given and gives back after OK.
    using tagAddressSearch = CAddressSearch;
    // The windows of the place buttons; each enables its buttons when set.
    // Address dialog: true after OK.
    void SetAddressSearch(std::function<bool(tagAddressSearch&)> run);
    // The customer-charge dialog: the amount and memo, true after OK.
    void SetChargeCustomerDialog(std::function<bool(int& cost, QString& memo)> run);
    // The map page: centre it on a position.
    void SetMapCentre(std::function<void(int x, int y)> centre);
    // The company's place-search setting: 1 searches the registered places
    // only from the 상호 fields.
    int m_nPlaceSearchMode = 0;

private:
    void WirePlaces();
    void SearchByName(bool start);
    void SearchByDong(bool start);
    int SearchPlaces(int fieldId, const QString& text);
    void RepriceAfterPlaceChange(bool start);
    void UpdateDistance();
    void ShowPositionButton(bool start);
    // noPlace: the dong search found no registered place for the typed dong.
    void RunAddressSearch(int buttonId, bool noPlace = false);
    void ClearBlock(bool start);
    void ShowPosition(bool start);
    CDlgFindWord* m_pFindWord = nullptr;
    std::unique_ptr<IFindWordOwner> m_pPlaceOwner;
    std::function<bool(tagAddressSearch&)> m_pfnAddressSearch;
    std::function<bool(int&, QString&)> m_pfnChargeCustomer;
    std::function<void(int, int)> m_pfnMapCentre;
    // --- end of places ---

public:
    // --- signatures (CDlgOrderNewSign.cpp) ---
    // 서명확인 (491): the shown order's signatures, modally; nothing is read back.
    void OnBnClickedSign();
    // --- end of signatures ---
public:
    // --- customer record of 출발 and 도착 (CDlgOrderNewCustomerRecord.cpp) ---
    // 출발 (528) and 도착 (530): the block's customer in the customer record
    // dialog; after OK the block takes the record back.
    void OnBnClickedStartCustomer() { OpenCustomerRecord(true); }
    void OnBnClickedDestCustomer() { OpenCustomerRecord(false); }
    // A customer's payment kind for the order's payment, and the order's
    // payment and credit kind for a customer's payment kind.
    static int CustomerPayKind(int orderPayKind, int creditKind);
    static void OrderPayKind(int customerPayKind, int& orderPayKind, int& creditKind);
    // Runs the customer record dialog; tests answer in its place.
    std::function<int(class CDlgCustomerInfo2&)> m_pfnRunCustomerRecord;
private:
    void WireCustomerRecord();
    void OpenCustomerRecord(bool start);
    // --- end of customer record ---
};

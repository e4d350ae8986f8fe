#pragma once
// The order window: the form of one order, taken from the pool of order
// windows and returned to it (reset and hidden) when the work ends.
#include "controls/IPopupPickedNotify.h"
#include "core/CObjOrder.h"
#include "orders/entry/COrderFormState.h"
#include "orders/entry/COrderEditRequest.h"
#include "orders/entry/COrderNewRequest.h"

#include <QColor>
#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class CPloverApp;
class QComboBox;
class QDateTimeEdit;
class QTabWidget;
class QAbstractButton;
class QGroupBox;
class CReportControl;
class CAutoCustomer;
class CObjCustomer;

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
    void LoadRiderOrders(int riderId);
    float CalcStraightDistance() const;
    // The order shown: the document's entry, or the window's own copy of an
    // order of an earlier day (kept until the next load or reset).
    const CObjOrder* m_pOrder = nullptr;

    QTabWidget* Tab() const { return m_tab; }
    int m_nFormWidth = kFormWidth;
    int m_nTruckPanelWidth = kTruckPanelWidth;

    void accept() override;   // Enter never closes the window
    void reject() override;   // Esc: reset and hide

    // Receiving, waiting, editing and inquiry (CDlgOrderNewSave.cpp): the
    // handlers of 462 접수, 2079 대기, 394 수정 and 2086 문의; true when the
    // order was saved and the window went back to the pool.
    bool OnBnClickedReceipt();
    bool OnBnClickedWait();
    bool OnBnClickedEdit();
    bool OnBnClickedInquiry();
    // The district search of the start-position step: presets the dong text,
    // true with the dong, its id and position when one was picked. Unset, the
    // step goes on as after a cancel (no district search is offered yet).
    std::function<bool(QString& dong, int& dongId, int& x, int& y)> m_pfnFindDong;
    // Who answers for taking a dispatched shared order back (mode 0
    // re-receive, 1 re-wait): 1 the company, 2 the rider, 0 dismissed. Unset,
    // CDlgOrderCancel asks.
    std::function<int(const QString& text, int mode)> m_pfnOrderCancelChoice;
    int m_nCancelChoice = 0; // the last choice made

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void SetDefaultSaveButton();
    void ApplyEditRights();
    void FillRiderText(const CObjOrder& order);
    void FillFromCustomer(const CObjCustomer& c);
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
    bool RefuseFareTotal(bool receive);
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
    std::unique_ptr<CObjOrder> m_pPastOrder;
};

#pragma once
// The document's change notices: the one road from data to the windows.
// After each change to what the client holds (orders, the riders' order
// lists, the call-money balance, and the records the sections keep) one
// typed notice goes out here; every window that shows that data subscribes
// to it directly and never edits the document's containers itself. The send
// log's rows arrive the same way (CPloverDoc::ApplySendLog). UI thread only.
//
// A notice is a small struct of ids and flags, never a pointer the receiver
// may keep. A new kind needs no change here: declare the struct and use
// On<T>() / Publish(T).
#include <functional>
#include <memory>
#include <typeindex>

class CObjRiderOrder;

// What changed in one order.
enum OrderChangeFlag : unsigned {
    OrderAdded = 1u << 0,     // new in the cache
    OrderState = 1u << 1,
    OrderRider = 1u << 2,
    OrderFare = 1u << 3,
    OrderPlaces = 1u << 4,
    OrderContent = 1u << 5,   // other columns (or not known which)
    OrderRemoved = 1u << 6,   // gone from the cache: only the id is left
    OrdersReloaded = 1u << 7, // the whole cache was replaced (id 0)
};

struct COrderChange {
    int nOrderID = 0;
    unsigned flags = 0;
    int nOldState = -1;
    int nState = -1;
    int nOldRiderID = 0;
    int nRiderID = 0;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

// A rider's order list changed (entries added, updated or taken off).
struct CRiderOrdersChange {
    int nRiderID = 0;
    CObjRiderOrder* pList = nullptr;
};

// --- rider tracking ---
// One step of rider tracking after an order changed, for the windows that
// show riders: update the rider's display with the order's state (a short
// order seen for the first time lets the docked board work the route out
// itself), recount the rider on the rider control map, or tell the dispatch
// windows that the rider changed.
struct CRiderTrackChange {
    enum Kind { Display, ControlMap, RiderChanged };
    Kind kind = RiderChanged;
    int nRiderID = 0;
    int nState = -1;
    bool bNewOrder = false;
};
// --- end of rider tracking ---

// The company's call-money balance was read again.
struct CCallMoneyChange {
    int nBalance = 0;
};

// --- records of the sections ---
// Each carries the record's id (0 with a "reloaded" flag: the whole list)
// and flags of what changed.
enum CustomerChangeFlag : unsigned {
    CustomerAdded = 1u << 0,
    CustomerContent = 1u << 1,
    CustomerRemoved = 1u << 2,
    CustomersReloaded = 1u << 3,
};
struct CCustomerChange {
    int nCustomerID = 0;
    int nCompanyID = 0;
    unsigned flags = 0;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

enum RiderChangeFlag : unsigned {
    RiderAdded = 1u << 0,
    RiderContent = 1u << 1,  // name, phones, vehicle, counts
    RiderDuty = 1u << 2,     // on or off duty, terminal connection
    RiderRemoved = 1u << 3,
    RidersReloaded = 1u << 4,
};
struct CRiderChange {
    int nRiderID = 0;
    unsigned flags = 0;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

enum FareChangeFlag : unsigned {
    FareTables = 1u << 0,     // fee rows and fare tables
    FareSurcharges = 1u << 1, // surcharges by day, time and way
    FareCustomer = 1u << 2,   // a customer's own fares or discount
};
struct CFareChange {
    int nCompanyID = 0;
    unsigned flags = 0;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

enum SettingChangeFlag : unsigned {
    SettingOrderRefreshTime = 1u << 0, // the board's refresh interval, changed on the server
    SettingCompanies = 1u << 1,        // the operator's company lists
    SettingOffice = 1u << 2,           // the office's own settings
    SettingStaff = 1u << 3,            // the office's operators
};
struct CSettingsChange {
    unsigned flags = 0;
    bool Has(unsigned flag) const { return (flags & flag) != 0; }
};
// --- end of records of the sections ---

// --- send-log events other than order changes ---
// A notice (공지) was posted for the company.
struct CNoticeChange {
    int nNoticeID = 0;
};
// A dispatch request for an order (the order was re-read first), or its
// withdrawal (published before the order's request marks are cleared).
struct CDispatchRequestChange {
    int nOrderID = 0;
    bool bRequest = true;
};
// A call announced through the web caller-ID.
struct CWebCallChange {
    int nRecordID = 0;
};
// --- end of send-log events ---

// Ends its subscription when destroyed; may outlive the hub.
class CSubscription {
public:
    CSubscription();
    CSubscription(CSubscription&& other) noexcept;
    CSubscription& operator=(CSubscription&& other) noexcept;
    CSubscription(const CSubscription&) = delete;
    CSubscription& operator=(const CSubscription&) = delete;
    ~CSubscription();
    void Reset();
    bool Active() const;

private:
    friend class CChangeHub;
    struct Link;
    std::unique_ptr<Link> m_link;
};

class CChangeHub {
public:
    CChangeHub();
    ~CChangeHub();
    CChangeHub(const CChangeHub&) = delete;
    CChangeHub& operator=(const CChangeHub&) = delete;

    // Subscribes to one kind of notice.
    template <class T>
    [[nodiscard]] CSubscription On(std::function<void(const T&)> fn)
    {
        return Subscribe(typeid(T), [fn = std::move(fn)](const void* change) { fn(*static_cast<const T*>(change)); });
    }
    [[nodiscard]] CSubscription OnOrder(std::function<void(const COrderChange&)> fn)
    {
        return On<COrderChange>(std::move(fn));
    }
    [[nodiscard]] CSubscription OnRiderOrders(std::function<void(const CRiderOrdersChange&)> fn)
    {
        return On<CRiderOrdersChange>(std::move(fn));
    }
    [[nodiscard]] CSubscription OnCallMoney(std::function<void(const CCallMoneyChange&)> fn)
    {
        return On<CCallMoneyChange>(std::move(fn));
    }
    [[nodiscard]] CSubscription OnRiderTrack(std::function<void(const CRiderTrackChange&)> fn)
    {
        return On<CRiderTrackChange>(std::move(fn));
    }

    // Each notice reaches every subscriber of its kind, in the order they
    // subscribed, before the next one goes out: a notice published while
    // another is being delivered waits for it. `apply` runs right before the
    // notice's delivery (a removal erases the order only once no one is
    // still handling an earlier notice about it).
    template <class T>
    void Publish(const T& change)
    {
        Deliver(typeid(T), std::make_shared<const T>(change), {});
    }
    void Publish(const COrderChange& change, std::function<void()> apply = {})
    {
        Deliver(typeid(COrderChange), std::make_shared<const COrderChange>(change), std::move(apply));
    }

    bool Delivering() const;
    // Subscribers of a kind now, and how many times notices of that kind
    // reached one of them so far (a diagnostic count: one notice with three
    // subscribers counts three).
    template <class T>
    int SubscriberCount() const { return SubscriberCount(typeid(T)); }
    template <class T>
    int DeliveryCount() const { return DeliveryCount(typeid(T)); }

    struct State;

private:
    using Handler = std::function<void(const void*)>;
    CSubscription Subscribe(std::type_index kind, Handler handler);
    void Deliver(std::type_index kind, std::shared_ptr<const void> change, std::function<void()> apply);
    int SubscriberCount(std::type_index kind) const;
    int DeliveryCount(std::type_index kind) const;
    std::shared_ptr<State> m_state;
};

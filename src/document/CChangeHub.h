#pragma once
// The document's change notices. After each change to its orders, the riders'
// order lists or the call-money balance, the document publishes one typed
// notice here; windows subscribe to what they show and never edit the
// document's containers themselves. UI thread only.
#include <functional>
#include <memory>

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

    [[nodiscard]] CSubscription OnOrder(std::function<void(const COrderChange&)> fn);
    [[nodiscard]] CSubscription OnRiderOrders(std::function<void(const CRiderOrdersChange&)> fn);
    [[nodiscard]] CSubscription OnCallMoney(std::function<void(const CCallMoneyChange&)> fn);
    [[nodiscard]] CSubscription OnRiderTrack(std::function<void(const CRiderTrackChange&)> fn);

    // Each notice reaches every subscriber, in the order they subscribed,
    // before the next one goes out: a notice published while another is being
    // delivered waits for it. `apply` runs right before the notice's delivery
    // (a removal erases the order only once no one is still handling an
    // earlier notice about it).
    void Publish(const COrderChange& change, std::function<void()> apply = {});
    void Publish(const CRiderOrdersChange& change);
    void Publish(const CCallMoneyChange& change);
    void Publish(const CRiderTrackChange& change);

    bool Delivering() const;

    struct State;
    struct Subscriber;

private:
    CSubscription Subscribe(Subscriber&& subscriber);
    std::shared_ptr<State> m_state;
};

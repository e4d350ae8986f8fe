#include "document/CChangeHub.h"

#include <deque>
#include <utility>
#include <vector>

struct CChangeHub::Subscriber {
    enum Kind { KindOrder, KindRiderOrders, KindCallMoney, KindRiderTrack };
    int id = 0;
    Kind kind = KindOrder;
    std::function<void(const COrderChange&)> onOrder;
    std::function<void(const CRiderOrdersChange&)> onRiderOrders;
    std::function<void(const CCallMoneyChange&)> onCallMoney;
    std::function<void(const CRiderTrackChange&)> onRiderTrack;
};

struct CChangeHub::State {
    using Kind = Subscriber::Kind;
    std::vector<Subscriber> subscribers;
    std::deque<std::function<void()>> queue;
    int nextID = 1;
    bool delivering = false;

    // Subscribers of one kind as they are now; each is looked up again before
    // its call, so one that unsubscribed meanwhile is skipped.
    std::vector<int> IdsOf(Kind kind) const
    {
        std::vector<int> ids;
        for (const Subscriber& s : subscribers)
            if (s.kind == kind)
                ids.push_back(s.id);
        return ids;
    }
    const Subscriber* Find(int id) const
    {
        for (const Subscriber& s : subscribers)
            if (s.id == id)
                return &s;
        return nullptr;
    }
    void Remove(int id)
    {
        for (auto it = subscribers.begin(); it != subscribers.end(); ++it)
            if (it->id == id) {
                subscribers.erase(it);
                return;
            }
    }
    void Run(std::function<void()> task)
    {
        queue.push_back(std::move(task));
        if (delivering)
            return;
        delivering = true;
        struct Guard {
            State& s;
            ~Guard()
            {
                s.delivering = false;
                s.queue.clear();
            }
        } guard{*this};
        while (!queue.empty()) {
            std::function<void()> next = std::move(queue.front());
            queue.pop_front();
            next();
        }
    }
};

struct CSubscription::Link {
    std::weak_ptr<CChangeHub::State> state;
    int id = 0;
};

CSubscription::CSubscription() = default;

CSubscription::CSubscription(CSubscription&& other) noexcept : m_link(std::move(other.m_link)) {}

CSubscription& CSubscription::operator=(CSubscription&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_link = std::move(other.m_link);
    }
    return *this;
}

CSubscription::~CSubscription() { Reset(); }

void CSubscription::Reset()
{
    if (!m_link)
        return;
    if (auto state = m_link->state.lock())
        state->Remove(m_link->id);
    m_link.reset();
}

bool CSubscription::Active() const { return m_link && !m_link->state.expired(); }

CChangeHub::CChangeHub() : m_state(std::make_shared<State>()) {}

CChangeHub::~CChangeHub() = default;

CSubscription CChangeHub::OnOrder(std::function<void(const COrderChange&)> fn)
{
    Subscriber s;
    s.kind = Subscriber::KindOrder;
    s.onOrder = std::move(fn);
    return Subscribe(std::move(s));
}

CSubscription CChangeHub::OnRiderOrders(std::function<void(const CRiderOrdersChange&)> fn)
{
    Subscriber s;
    s.kind = Subscriber::KindRiderOrders;
    s.onRiderOrders = std::move(fn);
    return Subscribe(std::move(s));
}

CSubscription CChangeHub::OnCallMoney(std::function<void(const CCallMoneyChange&)> fn)
{
    Subscriber s;
    s.kind = Subscriber::KindCallMoney;
    s.onCallMoney = std::move(fn);
    return Subscribe(std::move(s));
}

CSubscription CChangeHub::OnRiderTrack(std::function<void(const CRiderTrackChange&)> fn)
{
    Subscriber s;
    s.kind = Subscriber::KindRiderTrack;
    s.onRiderTrack = std::move(fn);
    return Subscribe(std::move(s));
}

CSubscription CChangeHub::Subscribe(Subscriber&& subscriber)
{
    subscriber.id = m_state->nextID++;
    CSubscription sub;
    sub.m_link = std::make_unique<CSubscription::Link>();
    sub.m_link->state = m_state;
    sub.m_link->id = subscriber.id;
    m_state->subscribers.push_back(std::move(subscriber));
    return sub;
}

void CChangeHub::Publish(const COrderChange& change, std::function<void()> apply)
{
    State* state = m_state.get();
    state->Run([state, change, apply = std::move(apply)] {
        if (apply)
            apply();
        for (int id : state->IdsOf(Subscriber::KindOrder))
            if (const Subscriber* s = state->Find(id)) {
                auto fn = s->onOrder; // the subscriber may go while it runs
                fn(change);
            }
    });
}

void CChangeHub::Publish(const CRiderOrdersChange& change)
{
    State* state = m_state.get();
    state->Run([state, change] {
        for (int id : state->IdsOf(Subscriber::KindRiderOrders))
            if (const Subscriber* s = state->Find(id)) {
                auto fn = s->onRiderOrders;
                fn(change);
            }
    });
}

void CChangeHub::Publish(const CCallMoneyChange& change)
{
    State* state = m_state.get();
    state->Run([state, change] {
        for (int id : state->IdsOf(Subscriber::KindCallMoney))
            if (const Subscriber* s = state->Find(id)) {
                auto fn = s->onCallMoney;
                fn(change);
            }
    });
}

void CChangeHub::Publish(const CRiderTrackChange& change)
{
    State* state = m_state.get();
    state->Run([state, change] {
        for (int id : state->IdsOf(Subscriber::KindRiderTrack))
            if (const Subscriber* s = state->Find(id)) {
                auto fn = s->onRiderTrack;
                fn(change);
            }
    });
}

bool CChangeHub::Delivering() const { return m_state->delivering; }

/*
 * Delivers typed notices to subscribers one at a time. Subscribers, the queue and the counters
 * live in a State that the hub owns and subscriptions reach through a weak pointer, so either may
 * go first. Publishing wraps the notice in a task; the first publisher drains the queue, and a
 * publish from inside a handler only adds to it and returns.
 */
#include "document/CChangeHub.h"

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct Subscriber {
    int id = 0;
    std::type_index kind = typeid(void);
    std::function<void(const void*)> handler;
};
} // namespace

struct CChangeHub::State {
    std::vector<Subscriber> subscribers;
    std::deque<std::function<void()>> queue;
    std::unordered_map<std::type_index, int> deliveries;
    int nextID = 1;
    bool delivering = false;

    // Subscribers of one kind as they are now; each is looked up again before
    // its call, so one that unsubscribed meanwhile is skipped.
    std::vector<int> IdsOf(std::type_index kind) const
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
        // A handler for order 5 that publishes order 7 returns here; the loop already running
        // delivers 7 once the subscribers have had 5.
        if (delivering)
            return;
        delivering = true;
        // Also runs when a handler throws: without it the hub would stay in the delivering state
        // and later notices would only pile up. Notices still queued are dropped then.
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
        // Ends the old subscription first; dropping its link alone would leave the handler
        // registered.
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

CSubscription CChangeHub::Subscribe(std::type_index kind, Handler handler)
{
    Subscriber subscriber;
    // Ids count up and are not handed out again, so an id held during a delivery cannot come to
    // mean a later subscriber.
    subscriber.id = m_state->nextID++;
    subscriber.kind = kind;
    subscriber.handler = std::move(handler);
    CSubscription sub;
    sub.m_link = std::make_unique<CSubscription::Link>();
    sub.m_link->state = m_state;
    sub.m_link->id = subscriber.id;
    m_state->subscribers.push_back(std::move(subscriber));
    return sub;
}

void CChangeHub::Deliver(std::type_index kind, std::shared_ptr<const void> change, std::function<void()> apply)
{
    State* state = m_state.get();
    // The task holds the state by plain pointer, so the hub must live until the delivery is over.
    state->Run([state, kind, change = std::move(change), apply = std::move(apply)] {
        if (apply)
            apply();
        // The list is taken after apply has run; one who subscribes during the calls gets the next
        // notice, not this one.
        for (int id : state->IdsOf(kind))
            if (const Subscriber* s = state->Find(id)) {
                auto fn = s->handler; // the subscriber may go while it runs
                ++state->deliveries[kind];
                fn(change.get());
            }
    });
}

bool CChangeHub::Delivering() const { return m_state->delivering; }

int CChangeHub::SubscriberCount(std::type_index kind) const { return int(m_state->IdsOf(kind).size()); }

int CChangeHub::DeliveryCount(std::type_index kind) const
{
    const auto it = m_state->deliveries.find(kind);
    return it == m_state->deliveries.end() ? 0 : it->second;
}

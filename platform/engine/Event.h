/*
 * Keeps a list of callbacks, each under its own number, and calls them one after another with the
 * raised arguments. The list sits behind a shared pointer, so a scoped subscription can watch it
 * weakly and take its entry out only while the list still exists. No lock guards the list, so
 * callers on several threads must keep their calls apart.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast event. Handlers run in subscription order over a snapshot taken when the event is
// raised, so a handler may subscribe or unsubscribe (itself included) while it runs.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

  private:
    struct Entry {
        Id id;
        std::shared_ptr<const Handler> handler;
    };

  public:
    // Ends its subscription when it goes out of scope; safe to outlive the event.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(std::weak_ptr<std::vector<Entry>> list, Id id) : list_(std::move(list)), id_(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Reset();
                list_ = std::move(other.list_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset() {
            // Once the list pointer has been reset or moved away it no longer locks, so a second
            // Reset does nothing.
            if (auto list = list_.lock()) Remove(*list, id_);
            list_.reset();
            id_ = 0;
        }
        bool Active() const { return id_ != 0 && !list_.expired(); }

      private:
        std::weak_ptr<std::vector<Entry>> list_;
        Id id_ = 0;
    };

    Id Subscribe(Handler handler) {
        const Id id = nextId_++;
        handlers_->push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return id;
    }

    [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
        const Id id = Subscribe(std::move(handler));
        return Subscription(handlers_, id);
    }

    void Unsubscribe(Id id) { Remove(*handlers_, id); }
    void Clear() { handlers_->clear(); }
    size_t Count() const { return handlers_->size(); }

    void Raise(Args... args) const {
        if (handlers_->empty()) return;
        // Copying an entry copies only the pointer to its handler. A handler unsubscribed by an
        // earlier one is therefore kept alive and still called in this round, while one added now
        // waits for the next.
        const std::vector<Entry> snapshot = *handlers_;
        // The arguments are passed on without a move, so a handler taking a string by value gets
        // its own copy and leaves the original for the next.
        for (const auto& entry : snapshot) (*entry.handler)(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  private:
    static void Remove(std::vector<Entry>& list, Id id) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == id) {
                list.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
    // Counts from 1, which leaves 0 to mean no subscription.
    Id nextId_ = 1;
};

}  // namespace engine

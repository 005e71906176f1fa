#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

/// An operation and its receiver, which is held weakly: once the receiver is gone, a call does nothing.
///
///     Callback<int> a{this, &Shop::onTabChosen};            // equal to any other made from the same two
///     Callback<int> b{this, [this](int tab) { ... }};       // runs only while `this` exists
///
/// The operation may take all of the arguments or none of them.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// `receiver` is a pointer, a reference or a `Ref` to something `Tracked`.
    template <class Receiver, class Operation>
    Callback(Receiver&& receiver, Operation operation) {
        auto* target = addressOf(receiver);
        _receiver = target->Tracked::lifetime();
        if constexpr (std::is_member_function_pointer_v<Operation>) {
            identifyBy(operation);
            _call = adapt(std::bind_front(operation, target));
        } else {
            _call = adapt(std::move(operation));
        }
    }

    /// A free function, or a lambda that captures nothing.
    template <class Function>
        requires(std::is_empty_v<Function> || std::is_function_v<std::remove_pointer_t<Function>>)
    Callback(Function function) : _call(adapt(function)) {
        if constexpr (std::is_pointer_v<Function>)
            identifyBy(function);
    }

    /// Any callable, with no receiver. The caller vouches that whatever it captures outlives the callback.
    template <class Function>
    static Callback unowned(Function function) {
        Callback callback;
        callback._call = adapt(std::move(function));
        return callback;
    }

    /// False when empty, and once the receiver is gone.
    explicit operator bool() const { return _call && (!_receiver.attached() || _receiver.alive()); }

    /// Does nothing when the callback tests false. The operation may replace or destroy this callback.
    void operator()(Args... args) const {
        if (*this) {
            const auto keepAlive = _call;
            (*keepAlive)(args...);
        }
    }

    /// Named operations are equal by receiver and operation; a lambda equals only its own copies.
    bool operator==(const Callback& other) const {
        return _call == other._call ||
               (_operation != Identity{} && _operation == other._operation && _receiver == other._receiver);
    }

private:
    using Identity = std::array<std::uintptr_t, 2>;
    using Call = std::shared_ptr<const std::function<void(Args...)>>;

    template <class Receiver>
    static auto* addressOf(Receiver& receiver) {
        if constexpr (std::is_base_of_v<Tracked, Receiver>)
            return &receiver;
        else
            return &*receiver;
    }

    template <class Function>
    static Call adapt(Function function) {
        using Stored = std::function<void(Args...)>;
        if constexpr (std::is_invocable_v<Function&, Args...>)
            return std::make_shared<const Stored>(std::move(function));
        else
            return std::make_shared<const Stored>([function = std::move(function)](Args...) mutable { function(); });
    }

    template <class Pointer>
    void identifyBy(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof _operation);
        std::memcpy(&_operation, &pointer, sizeof pointer);
    }

    Call _call;
    Lifetime _receiver;
    Identity _operation{};
};

using Action = Callback<>;

/// A list of callbacks, called in the order added. A call walks the list as it stood when the call began, so an entry
/// may add or remove others, or destroy the list. Nothing is caught here.
template <class... Args>
class Event {
public:
    using Entry = Callback<Args...>;

    void add(Entry entry) {
        auto entries = living();
        entries->push_back(std::move(entry));
        _entries = std::move(entries);
    }

    /// Removes the last entry that equals `entry`.
    void remove(const Entry& entry) {
        auto entries = living();
        if (const auto found = std::find(entries->rbegin(), entries->rend(), entry); found != entries->rend())
            entries->erase(std::next(found).base());
        _entries = std::move(entries);
    }

    /// Removes and adds, so that the entry is held once.
    void addOnce(Entry entry) {
        remove(entry);
        add(std::move(entry));
    }

    template <class Receiver, class Operation>
    void add(Receiver&& receiver, Operation operation) {
        add(Entry(receiver, std::move(operation)));
    }
    template <class Receiver, class Operation>
    void addOnce(Receiver&& receiver, Operation operation) {
        addOnce(Entry(receiver, operation));
    }
    template <class Receiver, class Operation>
    void remove(Receiver&& receiver, Operation operation) {
        remove(Entry(receiver, operation));
    }

    void clear() { _entries.reset(); }

    /// How many entries would be called.
    int size() const {
        const auto isLiving = [](const Entry& entry) { return static_cast<bool>(entry); };
        return _entries ? static_cast<int>(std::count_if(_entries->begin(), _entries->end(), isLiving)) : 0;
    }
    bool empty() const { return size() == 0; }

    void operator()(Args... args) const {
        if (const auto entries = _entries)
            for (const Entry& entry : *entries)
                entry(args...);
    }

private:
    std::shared_ptr<std::vector<Entry>> living() const {
        auto entries = std::make_shared<std::vector<Entry>>();
        if (_entries)
            for (const Entry& entry : *_entries)
                if (entry)
                    entries->push_back(entry);
        return entries;
    }

    std::shared_ptr<const std::vector<Entry>> _entries; // Replaced on every change, so that a call copies nothing.
};

} // namespace engine

#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
/// Per slot, the generation of the object living there; bumped when it dies.
inline std::vector<uint32_t>& trackedGenerations = *new std::vector<uint32_t>;  // never freed: outlives statics
}  // namespace detail

/// Something a `Ref` can point at. It takes a slot in a global table on construction; destruction bumps the slot's
/// generation, so every `Ref` to it reads as empty from then on.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return detail::trackedGenerations[slot_]; }
    /// True while `slot`/`generation` still name a live object.
    static bool Alive(uint32_t slot, uint32_t generation) {
        return slot < detail::trackedGenerations.size() && detail::trackedGenerations[slot] == generation;
    }
    /// Objects and components alive now: what a leak would make grow.
    static size_t LiveCount();

private:
    uint32_t slot_;
};

/// Thrown when code follows an empty `Ref`.
class EmptyRef : public std::logic_error {
public:
    EmptyRef() : std::logic_error("followed an empty reference") {}
};

/// A weak handle to an object or component: once its target is destroyed it reads as empty, and following it throws.
/// Trivially copyable and destructible, so it is safe in coroutine frames and in temporaries.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) Bind(target);
    }
    Ref(T& target) { Bind(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* target = other.Get()) Bind(target);
    }

    /// The target, or nullptr once it is gone.
    T* Get() const { return target_ && Tracked::Alive(slot_, generation_) ? target_ : nullptr; }
    T& operator*() const { return Follow(); }
    T* operator->() const { return &Follow(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { target_ = nullptr; }

private:
    void Bind(T* target) {
        target_ = target;
        const Tracked* tracked = target;
        slot_ = tracked->Slot();
        generation_ = tracked->Generation();
    }
    T& Follow() const {
        T* target = Get();
        if (!target) throw EmptyRef();
        return *target;
    }

    T* target_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

static_assert(std::is_trivially_destructible_v<Ref<Tracked>>);

}  // namespace engine

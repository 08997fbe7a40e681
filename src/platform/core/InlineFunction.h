#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// A move-only callable kept inside the object, never on the heap: for callbacks made in the
// middle of a frame (tweens and their completions). A callable larger than Capacity bytes does
// not compile, so a frame path that stores one cannot allocate. An empty one is false.
template <class Signature, std::size_t Capacity = 64> class InlineFunction;

template <class R, class... A, std::size_t Capacity> class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {
        static_assert(sizeof(D) <= Capacity,
                      "the callable does not fit: capture less, or raise the capacity");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return; // an empty std::function or a null pointer
        }
        ::new (static_cast<void*>(mStorage)) D(std::forward<F>(f));
        mOps = &kOps<D>;
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return mOps != nullptr; }
    // Calling an empty one is a programmer error, as with std::function.
    R operator()(A... args) const {
        return mOps->call(const_cast<unsigned char*>(mStorage), std::forward<A>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr Ops kOps = {
        [](void* p, A&&... args) -> R { return std::invoke(*static_cast<D*>(p), std::forward<A>(args)...); },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }};

    void Reset() {
        if (!mOps) return;
        const Ops* ops = mOps;
        mOps = nullptr;
        ops->destroy(mStorage);
    }
    void TakeFrom(InlineFunction& other) {
        if (!other.mOps) return;
        other.mOps->move(mStorage, other.mStorage);
        mOps = other.mOps;
        other.mOps = nullptr;
    }

    alignas(std::max_align_t) unsigned char mStorage[Capacity];
    const Ops* mOps = nullptr;
};

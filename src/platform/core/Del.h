#pragma once
#include <functional>
#include <utility>

// A single-listener callback field: assigning replaces the listener; raising does nothing when
// none is set.
template <class... A> class Del {
public:
    Del() = default;
    template <class F> Del(F f) : mFn(std::move(f)) {}
    template <class F> Del& operator=(F f) {
        mFn = std::function<void(A...)>(std::move(f));
        return *this;
    }
    Del& operator=(std::nullptr_t) {
        mFn = nullptr;
        return *this;
    }
    void operator()(A... args) const {
        if (!mFn) return;
        auto fn = mFn; // the listener may replace itself while it runs
        fn(std::forward<A>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(mFn); }

private:
    std::function<void(A...)> mFn;
};

// Callback objects of the object interface: a function, a lambda or a member function of an
// object (make_callback) that NX calls later (menu actions, dialog handlers ...).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace NXOpen {

template <class R, class... A> class Callback {
public:
    Callback() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, F, A...>)
        Callback(F function)
        : m_function(std::move(function)) {}

    R operator()(A... arguments) const { return m_function(std::forward<A>(arguments)...); }
    explicit operator bool() const { return static_cast<bool>(m_function); }

private:
    std::function<R(A...)> m_function;
};

/* A callback that calls method on object (which must outlive the registration). */
template <class T, class R, class... A>
Callback<R, A...> make_callback(T* object, R (T::*method)(A...)) {
    return Callback<R, A...>(
        [object, method](A... arguments) { return (object->*method)(arguments...); });
}

} // namespace NXOpen

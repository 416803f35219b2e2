#pragma once
// A reference to a callable for the length of one call: unlike std::function it neither
// copies the callable nor allocates, and calling it is one indirect call. The callable must
// outlive the reference (a lambda passed straight to the called function does).
#include <memory>
#include <type_traits>
#include <utility>

namespace qlnk {

template <class Signature> class FunctionRef;

template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F &&callable)
        : callable_(const_cast<void *>(static_cast<const void *>(std::addressof(callable)))),
          call_([](void *c, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F> *>(c))(std::forward<Args>(args)...);
          })
    {
    }
    R operator()(Args... args) const { return call_(callable_, std::forward<Args>(args)...); }

private:
    void *callable_;
    R (*call_)(void *, Args...);
};

}  // namespace qlnk

// The error value of the scripting object model, cadExceptionC, and the invoker rule by which
// an implementation's error reaches the calling script with its code, source and description.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include <cstdint>
#include <utility>

namespace KivoCadProxies {

/// What an operation asked for by a script could not do: a code (-1 when the thrower gives
/// none), a source ("Proxies" when the thrower gives none) and a description, kept as given
/// (an empty description stays empty). Thrown and copied by value; any thread.
class cadExceptionC {
public:
    explicit cadExceptionC(const mzComStringC& description);
    cadExceptionC(int32_t code, const mzComStringC& source, const mzComStringC& description);
    cadExceptionC(const mzComStringC& source, const mzComStringC& description);
    cadExceptionC(const cadExceptionC&) = default;
    cadExceptionC& operator=(const cadExceptionC&) = default;
    virtual ~cadExceptionC();

    int32_t getCode() const { return m_code; }
    const mzComStringC& getSource() const { return m_source; }
    const mzComStringC& getDescription() const { return m_description; }

private:
    int32_t m_code;
    mzComStringC m_source;
    mzComStringC m_description;
};

/// The shared invokers' rule: runs hook and answers what it answers; a cadExceptionC it throws
/// becomes the runtime's execute error (throwExecuteError with description, source and code),
/// which the call entry hands to the script unchanged. Other exceptions pass through.
template <class F> decltype(auto) invokeHook(F&& hook) {
    try {
        return std::forward<F>(hook)();
    } catch (const cadExceptionC& error) {
        throwExecuteError(error.getDescription(), error.getSource(), error.getCode());
    }
}

} // namespace KivoCadProxies

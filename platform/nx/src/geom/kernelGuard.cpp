// The kernel's faults turned into its exceptions around a piece of its work (see kernelGuard.h).
// The kernel's handlers jump to the innermost OCC_CATCH_SIGNALS, which rethrows the fault as a
// Standard_Failure; the whole target is built with OCC_CONVERT_SIGNALS, as the kernel is.
#include "geom/kernelGuard.h"

#include <OSD.hxx>
#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>

#include <array>
#include <csignal>
#include <memory>
#include <mutex>

#include <pthread.h>
#include <signal.h>

namespace nxstandin {

namespace {

// The faults a broken file can lead the kernel into; the kernel's handlers stay in place for
// these only (an interrupt or a termination still ends the run as the host has it).
constexpr std::array<int, 4> kFaultSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int kLastSignal = 31;

std::mutex g_handlersGuard;
int g_guardedRuns = 0;
std::array<struct sigaction, kFaultSignals.size()> g_processHandlers{};

bool isFaultSignal(int signal) {
    for (int fault : kFaultSignals) {
        if (fault == signal) {
            return true;
        }
    }
    return false;
}

// While one lives, the kernel's handlers take the fault signals; the process's come back when
// the last one goes.
class kernelHandlersC {
public:
    kernelHandlersC() {
        const std::lock_guard<std::mutex> lock(g_handlersGuard);
        if (g_guardedRuns++ > 0) {
            return;
        }
        std::array<struct sigaction, kLastSignal + 1> before{};
        for (int signal = 1; signal <= kLastSignal; ++signal) {
            ::sigaction(signal, nullptr, &before[static_cast<size_t>(signal)]);
        }
        // No floating-point traps: the kernel's arithmetic runs as it does everywhere else.
        OSD::SetSignal(OSD_SignalMode_Set, false);
        for (int signal = 1; signal <= kLastSignal; ++signal) {
            if (!isFaultSignal(signal) && signal != SIGKILL && signal != SIGSTOP) {
                ::sigaction(signal, &before[static_cast<size_t>(signal)], nullptr);
            }
        }
        for (size_t i = 0; i < kFaultSignals.size(); ++i) {
            g_processHandlers[i] = before[static_cast<size_t>(kFaultSignals[i])];
            // On the signal stack, so that a recursion run out of stack still reaches it.
            struct sigaction kernel {};
            ::sigaction(kFaultSignals[i], nullptr, &kernel);
            kernel.sa_flags |= SA_ONSTACK;
            ::sigaction(kFaultSignals[i], &kernel, nullptr);
        }
    }
    ~kernelHandlersC() {
        const std::lock_guard<std::mutex> lock(g_handlersGuard);
        if (--g_guardedRuns > 0) {
            return;
        }
        for (size_t i = 0; i < kFaultSignals.size(); ++i) {
            ::sigaction(kFaultSignals[i], &g_processHandlers[i], nullptr);
        }
    }
    kernelHandlersC(const kernelHandlersC&) = delete;
    kernelHandlersC& operator=(const kernelHandlersC&) = delete;
};

// The thread's signal stack: the one it has (a sanitizer's), else one of its own.
void ensureSignalStack() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) {
        return;
    }
    constexpr size_t kSize = 256 * 1024;
    thread_local std::unique_ptr<char[]> own(new char[kSize]);
    stack_t stack{};
    stack.ss_sp = own.get();
    stack.ss_size = kSize;
    ::sigaltstack(&stack, nullptr);
}

// The kernel's handler leaves the signal it jumped out of blocked: unblocked, the next fault
// reaches a handler again instead of ending the process.
void unblockFaultSignals() {
    sigset_t faults;
    sigemptyset(&faults);
    for (int fault : kFaultSignals) {
        sigaddset(&faults, fault);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
}

std::string failureText(const Standard_Failure& failure) {
    std::string text = failure.DynamicType()->Name();
    const char* message = failure.GetMessageString();
    if (message != nullptr && *message != '\0') {
        text += std::string(": ") + message;
    }
    return text;
}

} // namespace

std::string runKernelGuarded(const std::function<void()>& work) {
    ensureSignalStack();
    const kernelHandlersC handlers;
    try {
        OCC_CATCH_SIGNALS
        work();
    } catch (const Standard_Failure& failure) {
        unblockFaultSignals();
        return failureText(failure);
    }
    return {};
}

} // namespace nxstandin

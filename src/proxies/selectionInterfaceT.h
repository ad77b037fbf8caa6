// How the interfaces of interactive selection are written: the table form of the model-object
// interfaces (modelInterfaceT.h) with one more kind of row, for a script name that is not the
// operation's name (an overloaded operation, or a script method its wrapper spells otherwise),
// and the wrapper layer they all share: the script object held, nothing asked of it.
#pragma once

#include "proxies/modelInterfaceT.h"

// ---- the rows -----------------------------------------------------------------------------------
// A selection interface's table is a macro ROWS(X, S, N) listing its script methods in table
// order. X and S are the rows of modelInterfaceT.h; the third kind is
//   N(R, Name, (parameters), (argument names), VIA, "row name", "sent name")
// the operation Name (which may be overloaded: the row picks it by its parameters), published
// to scripts as "row name" and forwarded by the wrapper to the script method "sent name".
#define KV_DECLARE_N(R, Name, PARAMS, ARGS, VIA, ROW, SENT) KV_DECLARE_X(R, Name, PARAMS, ARGS, VIA)
#define KV_ROW_N(R, Name, PARAMS, ARGS, VIA, ROW, SENT)                                            \
    modelMethod<static_cast<R(kvSelf::*) PARAMS>(&kvSelf::Name)>(ROW),
#define KV_FORWARD_N(R, Name, PARAMS, ARGS, VIA, ROW, SENT)                                        \
    R Name PARAMS override {                                                                       \
        return KivoCadProxies::forwardToScript<R, KivoCadProxies::VIA>(this->m_script,             \
                                                                       SENT KV_ARGUMENTS(ARGS));   \
    }

/// The pure operations of ROWS, in an interface.
#define KV_SELECTION_DECLARE(ROWS) ROWS(KV_DECLARE_X, KV_DECLARE_S, KV_DECLARE_N)
/// The forwards of ROWS, in a wrapper.
#define KV_SELECTION_FORWARD(ROWS) ROWS(KV_FORWARD_X, KV_FORWARD_S, KV_FORWARD_N)
/// The class record of interface SELF below PARENT, named as the class, with the rows of ROWS.
#define KV_SELECTION_RECORD(SELF, PARENT, ROWS)                                                    \
    const proxyClassInfo* SELF::staticClassInfo() {                                                \
        using kvSelf [[maybe_unused]] = SELF;                                                      \
        static const proxyMethodEntry kMethods[] = {ROWS(KV_ROW_X, KV_ROW_S, KV_ROW_N)             \
                                                        proxyMethodEnd()};                         \
        static const proxyClassInfo record =                                                       \
            proxyClassRecord(#SELF, proxyParents<PARENT>(), kMethods);                             \
        return &record;                                                                            \
    }

/// The script wrapper WRAPPER<I> of a selection interface: derives from I, holds the script
/// object from construction to destruction, hands it out as itself (so a wrapped object reaches
/// scripts as the script object, never as a wrapper around it) and forwards the rows of the
/// tables given (failures throw by the failure rule of script calls). Runs on the calling
/// thread; no other state.
#define KV_SELECTION_WRAPPER(WRAPPER, ...)                                                         \
    template <class I> class WRAPPER : public I {                                                  \
    public:                                                                                        \
        explicit WRAPPER(const mzIDispatchC& script) : m_script(script) {}                         \
        mzIDispatchC getScriptObject() override { return m_script; }                               \
        __VA_ARGS__                                                                                \
                                                                                                   \
    protected:                                                                                     \
        mzIDispatchC m_script;                                                                     \
    };

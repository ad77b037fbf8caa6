// What the mechatronics builders share: the work part, the scope of a session undo mark that is
// deleted on every way out (so that no mark stays in the session after an exception or an early
// end), and the scope of an NX builder that destroys it on every way out.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "NXOpen/Session.h"

namespace NXOpen {
class Part;
}

/// NX's work part (Session::Parts, PartCollection::Work); nullptr when there is none.
NXOpen::Part* mcdWorkPart();

/// Set on construction (Session::SetUndoMark, visibility 0, the name), deleted with its name
/// when the scope ends, also when an exception passes (NX's failure to delete is ignored: the
/// scope ends on an unwinding path). Not copyable. The thread of the build.
class mcdSessionMarkC {
public:
    explicit mcdSessionMarkC(const mzComStringC& name);
    mcdSessionMarkC(const mcdSessionMarkC&) = delete;
    mcdSessionMarkC& operator=(const mcdSessionMarkC&) = delete;
    ~mcdSessionMarkC();

    /// Update::DoUpdate with the mark; NX's result.
    int update();

private:
    NXOpen::Session::UndoMarkId m_mark;
    mzComStringC m_name;
};

/// Destroys the builder (any NX builder; null allowed) when the scope ends. Not copyable.
template <class Builder> class mcdBuilderScopeT {
public:
    explicit mcdBuilderScopeT(Builder* builder) : m_builder(builder) {}
    mcdBuilderScopeT(const mcdBuilderScopeT&) = delete;
    mcdBuilderScopeT& operator=(const mcdBuilderScopeT&) = delete;
    ~mcdBuilderScopeT() {
        if (m_builder != nullptr) {
            m_builder->Destroy();
        }
    }
    Builder* operator->() const { return m_builder; }
    Builder* get() const { return m_builder; }

private:
    Builder* m_builder;
};

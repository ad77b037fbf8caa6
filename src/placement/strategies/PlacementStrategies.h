// The six NX placement strategies the placement manager registers with the catalogue's
// place-manager dialog: their descriptors, applicability, start condition and end. Their
// executions are not built yet: Execute appends "not built" to the errors text, notifies the
// dialog of a failed placement and answers 1.
#pragma once

#include "placement/strategies/strategyDescriptors.h"
#include "placement/xchg/cadPlacementStrategyC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <vector>

namespace PlacementStrategies {

/// One pick of a placement: the NX object and the picked point in work-part absolute
/// coordinates (the selection loop fills them).
struct PointObjS {
    tag_t object = NULL_TAG;
    double point[3] = {0.0, 0.0, 0.0};
};

/// Empties a strategy's picks at EndExecute. The default only empties the vector; the
/// selection loop installs the form that also unhighlights every picked object.
using clearSelectionFn = void (*)(std::vector<PointObjS>& picks);
/// Installs fn (nullptr: the default); answers the one it replaces.
clearSelectionFn setClearSelection(clearSelectionFn fn);

/// What the six share, driven by their descriptor row. Not a script class of its own: each
/// strategy keeps the "cadPlacementStrategyC" class record. Reference counted; lives while
/// referenced (the manager holds one); one thread at a time.
class tableStrategyC : public KivoCadXchg::cadPlacementStrategyC {
public:
    uint32_t GetIconName(mzComStringC& out) override;
    uint32_t GetIconPreviewName(mzComStringC& out) override;
    uint32_t GetName(mzComStringC& out) override;
    uint32_t GetInternalName(mzComStringC& out) override;
    uint32_t GetDescription(mzComStringC& out) override;
    uint32_t GetDoExecuteImmediate(int32_t& out) override;
    uint32_t GetCanExecuteRepeated(int32_t& out) override;
    uint32_t Supports(KivoCadXchg::cadPlacementC& placement, bool& out) override;
    uint32_t PrepareExecute(bool& out) override;
    uint32_t Execute(KivoCadXchg::cadPlacementC& placement, mzComStringC& errors) override;
    uint32_t EndExecute() override;

    const strategyDescriptorS& descriptor() const { return m_descriptor; }
    /// The selection prompt (empty for the manual strategy).
    const mzComStringC& prompt() const { return m_prompt; }

protected:
    /// row: the strategy's descriptor; the prompt is translated now (an exception of the
    /// translation reaches the creator).
    explicit tableStrategyC(const strategyDescriptorS& row);
    ~tableStrategyC() override;

private:
    const strategyDescriptorS& m_descriptor;
    mzComStringC m_prompt;
    std::vector<PointObjS> m_selectedObjects;
};

class ManualPlaceStrategy : public tableStrategyC {
public:
    ManualPlaceStrategy();
};

class ConstrainByCylinderStrategy : public tableStrategyC {
public:
    ConstrainByCylinderStrategy();
};

class PointOnSurfaceStrategy : public tableStrategyC {
public:
    PointOnSurfaceStrategy();
};

class TouchSurfaceStrategy : public tableStrategyC {
public:
    TouchSurfaceStrategy();
};

class NegativeOnEdgeStrategy : public tableStrategyC {
public:
    NegativeOnEdgeStrategy();
};

class NegativePointOnSurfaceStrategy : public tableStrategyC {
public:
    NegativePointOnSurfaceStrategy();
};

} // namespace PlacementStrategies

// The six NX placement strategies the placement manager registers with the catalogue's
// place-manager dialog: their descriptors, applicability, start condition and end. Execute runs
// the strategy's execution from the execution table (executions/strategyExecutions.h), which
// has one for each of the six; a descriptor without one would fail: Execute appends "not built"
// to the errors text, notifies the dialog of a failed placement and answers 1.
#pragma once

#include "placement/selection/placementSelection.h"
#include "placement/strategies/strategyDescriptors.h"
#include "placement/xchg/cadPlacementStrategyC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <vector>

namespace PlacementStrategies {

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
    /// The prompt as the selection loop leaves it (it keeps the last cue it showed).
    mzComStringC& prompt() { return m_prompt; }
    /// The picks of the running placement (the selection loop appends; EndExecute clears them
    /// with their highlight).
    std::vector<PointObjS>& selectedObjects() { return m_selectedObjects; }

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

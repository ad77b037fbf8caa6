// myMeasureProxyC, NX's side of the catalogue's distance measuring: the user picks a chain of
// solid faces or edges in NX's selection dialog, and "MeasureEnd" answers the distances between
// neighbours in the chain (millimetres). A new object per "iface.measure" request.
#pragma once

#include "link/cadMeasureProxyC.h"

#include <cstdint>
#include <vector>

namespace NXOpen {
class TaggedObject;
}

/// The chain's objects stay highlighted while they are picked; end, abort, a cancelled chain,
/// a new chain and the object's destruction remove their highlights. NX's user-interface
/// thread only; "MeasureEnd" and "MeasureAbort" may arrive while the selection dialog waits.
class myMeasureProxyC : public KivoCadXchg::cadMeasureProxyC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    myMeasureProxyC();
    ~myMeasureProxyC() override;

    /// Runs NX's selection dialog until the chain holds minimum + 1 objects (with OK or a pick)
    /// or maximum + 1; kind: 0 faces or edges, 2 edges, 4 faces (1: points, not measured).
    uint32_t measureDistanceChainStart(const mzComStringC& title, int32_t minimum, int32_t maximum,
                                       int32_t kind) override;
    /// The neighbours' distances as an array of doubles (inch parts converted to millimetres);
    /// 1 with nothing set when the chain has the wrong size, two neighbours intersect or touch.
    uint32_t measureEnd(mzComVariantC& result) override;
    uint32_t measureAbort() override;

    /// Removes the highlight of every picked object and empties the chain.
    void cleanUp();

private:
    int32_t m_minimum = 0;
    int32_t m_maximum = 0;
    int32_t m_kind = 0;
    std::vector<NXOpen::TaggedObject*> m_selected;
    bool m_ended = false;
};

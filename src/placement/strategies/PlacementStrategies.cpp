// The six strategies' descriptors, applicability, start condition and end, from their rows.

#include "placement/strategies/PlacementStrategies.h"

#include "placement/executions/strategyExecutions.h"
#include "placement/nxPlacementManager.h"

#include "vormlib/ugbodies.h"

#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/resourceText.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "uf_assem.h"
#include "uf_part.h"
#include "uf_ui.h"

namespace PlacementStrategies {

namespace {

// The UI lock status of a custom dialog holding NX's user interface.
constexpr int kLockedForCustomDialog = 2;

mzComStringC translated(const char* key) {
    return KivoCadComm::translateResourceText(mzComStringC(key));
}

mzComStringC placementOption(const char* key, const char* defaultText) {
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("Placement"), mzComStringC(key),
                   mzComVariantC(mzComStringC(defaultText)))
        .toString(&text);
    return text;
}

bool hasWorkPart() {
    return UF_ASSEM_ask_work_part() != NULL_TAG;
}

// Logged and warned only: a target without a solid never changes the answer of Supports.
void reportMissingSolid(const strategyDescriptorS& row) {
    if (row.noSolidTrace == nullptr || getSolidBody(UF_ASSEM_ask_work_part()) != NULL_TAG) {
        return;
    }
    MZ_LOG_TRACE(row.noSolidTrace);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine", row.noSolidWarning);
}

const strategyDescriptorS& row(int32_t index) {
    return strategyDescriptors()[static_cast<size_t>(index)];
}

} // namespace

tableStrategyC::tableStrategyC(const strategyDescriptorS& descriptor) : m_descriptor(descriptor) {
    if (descriptor.promptKey != nullptr) {
        m_prompt = translated(descriptor.promptKey);
    }
}

tableStrategyC::~tableStrategyC() = default;

uint32_t tableStrategyC::GetIconName(mzComStringC& out) {
    MZ_TRACE_FRAME("GetIconName(pOutResult)");
    out = placementOption(m_descriptor.iconOption, kDefaultStrategyIcon);
    return 0;
}

uint32_t tableStrategyC::GetIconPreviewName(mzComStringC& out) {
    MZ_TRACE_FRAME("GetIconPreviewName(pOutResult)");
    out = placementOption(m_descriptor.previewOption, "");
    return 0;
}

uint32_t tableStrategyC::GetName(mzComStringC& out) {
    MZ_TRACE_FRAME("GetName(pOutResult)");
    out = translated(m_descriptor.nameKey);
    return 0;
}

uint32_t tableStrategyC::GetInternalName(mzComStringC& out) {
    out = mzComStringC(m_descriptor.internalName);
    return 0;
}

uint32_t tableStrategyC::GetDescription(mzComStringC& out) {
    MZ_TRACE_FRAME("GetDescription(pOutResult)");
    out = translated(m_descriptor.descriptionKeys[0]) + "\n" +
          translated(m_descriptor.descriptionKeys[1]);
    return 0;
}

uint32_t tableStrategyC::GetDoExecuteImmediate(int32_t& out) {
    MZ_TRACE_FRAME("GetDoExecuteImmediate(pOutResult)");
    out = 1;
    return 0;
}

uint32_t tableStrategyC::GetCanExecuteRepeated(int32_t& out) {
    MZ_TRACE_FRAME("GetCanExecuteRepeated(pOutResult)");
    if (!m_descriptor.repeatNeedsSimpleDialog) {
        out = 1;
        return 0;
    }
    const bool simpleDialog = placementOption("PL_UseSimplePlacementDialog", "0").toInt() == 1;
    out = simpleDialog && hasWorkPart() ? 1 : 0;
    return 0;
}

uint32_t tableStrategyC::Supports(KivoCadXchg::cadPlacementC& placement, bool& out) {
    MZ_TRACE_FRAME("Supports(placement, pOutResult)");
    out = false;
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    mzComStringC type;
    (void)placement.GetType(&type); // a type that cannot be read matches no strategy
    reportMissingSolid(m_descriptor);
    if (!manager || type != mzComStringC(m_descriptor.placementType)) {
        return 0;
    }
    out = manager->IsNegativeObjectPlacement() == m_descriptor.negative;
    return 0;
}

// The negative strategies look at the display part, where the target body is cut, while their
// Supports looks at the work part: kept as the catalogue has always seen it.
uint32_t tableStrategyC::PrepareExecute(bool& out) {
    MZ_TRACE_FRAME("PrepareExecute(pOutResult)");
    switch (m_descriptor.start) {
    case startConditionE::Always:
        out = true;
        return 0;
    case startConditionE::WorkPart:
        out = hasWorkPart();
        return 0;
    case startConditionE::DisplayPartSolid:
        out = getSolidBody(UF_PART_ask_display_part()) != NULL_TAG;
        return 0;
    }
    out = false;
    return 0;
}

uint32_t tableStrategyC::Execute(KivoCadXchg::cadPlacementC& placement, mzComStringC& errors) {
    if (const executionT execution = executionOf(m_descriptor)) {
        return execution(*this, placement, errors);
    }
    MZ_LOG_ERROR(mzComStringC("Execute of ") + m_descriptor.className + " is not built");
    errors += "not built";
    if (const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance()) {
        (void)manager->NotifyPlacementFinished(0);
    }
    return 1;
}

uint32_t tableStrategyC::EndExecute() {
    MZ_TRACE_FRAME("EndExecute()");
    if (m_descriptor.promptKey != nullptr) {
        clearSelection(m_selectedObjects);
    }
    if (UF_UI_ask_lock_status() == kLockedForCustomDialog) {
        (void)UF_UI_cancel_uf_dialog(1);
        (void)UF_UI_dismiss_dialog_area_2();
        (void)UF_UI_unlock_ug_access(1);
    }
    return 0;
}

ManualPlaceStrategy::ManualPlaceStrategy() : tableStrategyC(row(0)) {}
ConstrainByCylinderStrategy::ConstrainByCylinderStrategy() : tableStrategyC(row(1)) {}
PointOnSurfaceStrategy::PointOnSurfaceStrategy() : tableStrategyC(row(2)) {}
TouchSurfaceStrategy::TouchSurfaceStrategy() : tableStrategyC(row(3)) {}
NegativeOnEdgeStrategy::NegativeOnEdgeStrategy() : tableStrategyC(row(4)) {}
NegativePointOnSurfaceStrategy::NegativePointOnSurfaceStrategy() : tableStrategyC(row(5)) {}

} // namespace PlacementStrategies

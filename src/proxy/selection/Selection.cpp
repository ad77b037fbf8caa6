// The NX selection: construction and its trace frames, identities and class record, the traced
// hooks, the fill from an NX object, the resolution to the live object, validity, point and
// highlight.

#include "proxy/selection/Selection.h"

#include "proxy/model/nxModelObjects.h"
#include "proxy/selection/internal/nxObjectType.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_obj.h"

#include <algorithm>

namespace KivoCadProxies::UGNX {

namespace {

// Shows or stops showing the object highlighted, when it is a live displayable object.
void highlightSelected(tag_t tag, bool on) {
    // Looked up anew by tag, so an object deleted since it was resolved is passed over. Objects
    // that NX cannot display, such as a part, are passed over too.
    auto* displayable = dynamic_cast<NXOpen::DisplayableObject*>(liveObject(tag));
    if (displayable == nullptr) {
        return;
    }
    if (on) {
        displayable->Highlight();
    } else {
        displayable->Unhighlight();
    }
}

} // namespace

// ---- SelectionImplC: fill, resolve, validity, point, highlight --------------------------------

SelectionImplC::~SelectionImplC() {
    // Unhighlighting calls into NX and may throw, and an exception that leaves a destructor ends
    // the process. It is logged and dropped here.
    try {
        forgetNative();
    } catch (...) {
        MZ_LOG_ERROR("Selection: the selected object could not be unhighlighted");
    }
}

// Meant for a fresh selection, as the wrapping constructor uses it. The path and the point are
// written only for a component, so on a used selection the old ones would stay and the object
// would be resolved below the old path.
void SelectionImplC::fillFrom(const NXOpen::TaggedObject& object) {
    m_object = object.Tag();
    m_context = owningPartOf(m_object);
    // An object without an owning part is taken to belong to the current work part, since resolve
    // gives up at once when there is no context.
    if (m_context == NULL_TAG) {
        m_context = UF_ASSEM_ask_work_part();
    }
    if (nxObjectTypeOf(m_object, -3).m_type == kComponentType) {
        // The path runs from just below the root down to the picked component's parent; the
        // point is the origin of the walk's last component (the one just below the root).
        NXOpen::Assemblies::Component* c = liveComponent(m_object);
        std::vector<tag_t> upwards;
        // For root R > A > B > picked C the walk visits B, then A, and stops there because A's
        // parent R has no parent. The point becomes A's origin. A component directly below the
        // root, or the root itself, gives an empty path and its own origin.
        while (c != nullptr && c->Parent() != nullptr && c->Parent()->Parent() != nullptr) {
            c = c->Parent();
            upwards.push_back(c->Tag());
        }
        // Turned round from B, A to A, B, because resolvesBelowPath takes the last entry as the
        // direct parent of the picked component.
        m_componentPath.assign(upwards.rbegin(), upwards.rend());
        if (c != nullptr) {
            NXOpen::Point3d origin;
            NXOpen::Matrix3x3 orientation;
            c->GetPosition(origin, orientation);
            m_point = vectorC3d<double>(origin.X, origin.Y, origin.Z);
        }
    }
    (void)resolve();
}

// The tag is cleared before the NX call, so a throw leaves the selection unresolved and the
// destructor does not try again. The highlight flag is not asked: setHighlight(false) has already
// cleared it when the old highlight must go.
void SelectionImplC::forgetNative() {
    const tag_t native = m_native;
    m_native = NULL_TAG;
    if (native != NULL_TAG) {
        highlightSelected(native, false);
    }
}

// The path must not be empty, since back() is taken unchecked; resolve guarantees it. Three things
// are accepted: a direct child of the path's last component, the part that component stands for,
// and a feature owned by that part.
bool SelectionImplC::resolvesBelowPath() const {
    NXOpen::Assemblies::Component* last = liveComponent(m_componentPath.back());
    auto* proto = dynamic_cast<NXOpen::BasePart*>(prototypePart(last));
    NXOpen::NXObject* object = liveObject(m_object);
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        // Tested before the prototype part, so a child component resolves even when no part is
        // found behind its parent.
        if (last != nullptr && component->Parent() == last) {
            return true;
        }
    }
    if (proto == nullptr) {
        return false;
    }
    if (m_object == proto->Tag()) {
        return true;
    }
    auto* feature = dynamic_cast<NXOpen::Features::Feature*>(object);
    return feature != nullptr && owningPartTag(feature) == proto->Tag();
}

// Used when the path is empty, so the object must belong directly to the context part. Each type
// has its own test, and a type without a case never resolves.
bool SelectionImplC::resolvesInContext() const {
    NXOpen::NXObject* object = liveObject(m_object);
    switch (nxObjectTypeOf(m_object, -3).m_type) {
    case kComponentType: {
        auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object);
        NXOpen::BasePart* context = livePart(m_context);
        // Compares the owning component assembly, so a component that sits deeper in the structure
        // fails here and needs a path.
        return component != nullptr && context != nullptr &&
               component->DirectOwner() == context->ComponentAssembly();
    }
    case kSolidType:
        return object != nullptr && owningPartTag(object) == m_context;
    case kFeatureType:
        return dynamic_cast<NXOpen::Features::Feature*>(object) != nullptr &&
               owningPartTag(object) == m_context;
    case kPartLikeType:
        return dynamic_cast<NXOpen::BasePart*>(object) != nullptr && m_object == m_context;
    default:
        return false;
    }
}

// Checks the stored tags against NX and answers 1 with m_native set, or 0 with it empty. Every
// change of the selection's point or highlight runs through here, so either can also find out that
// the object has gone.
int32_t SelectionImplC::resolve() {
    // Comes first so that the old object loses its highlight on every outcome, including the early
    // returns below.
    forgetNative();
    if (m_context == NULL_TAG) {
        m_componentPath.clear();
        m_object = NULL_TAG;
        return 0;
    }
    // Only the last component is checked. If it no longer leads to a part, the path and the object
    // are dropped but the context is kept, so a new path can be set.
    if (!m_componentPath.empty() && owningPartOf(m_componentPath.back()) == NULL_TAG) {
        m_componentPath.clear();
        m_object = NULL_TAG;
        return 0;
    }
    // Having no object is a normal state while a selection is being built up: context and path
    // stay as they are.
    if (m_object == NULL_TAG) {
        return 0;
    }
    const bool resolves = m_componentPath.empty() ? resolvesInContext() : resolvesBelowPath();
    // The tag is forgotten for good, so a later setPoint or setHighlight does not bring the object
    // back; it has to be set again.
    if (!resolves) {
        m_object = NULL_TAG; // a failed resolution leaves no object behind
        return 0;
    }
    if (NXOpen::NXObjectManager::Get(m_object) == nullptr) {
        m_object = NULL_TAG;
        return 0;
    }
    // Set before highlighting, so that if the highlight call throws, forgetNative still knows
    // which object to clean up.
    m_native = m_object;
    if (m_highlight) {
        highlightSelected(m_native, true);
    }
    return 1;
}

// Asks NX each time instead of trusting the last resolve, so a selection turns invalid as soon as
// its object is deleted, even though m_native still holds the tag.
bool SelectionImplC::isValid() {
    return native() != nullptr;
}

NXOpen::TaggedObject* SelectionImplC::native() const {
    return m_native != NULL_TAG ? liveObject(m_native) : nullptr;
}

// The point plays no part in resolving. The answer is 1 even when the selection resolves to
// nothing, so callers must ask isValid to learn that.
int32_t SelectionImplC::setPoint(const vectorC3d<double>& point) {
    m_point = point;
    (void)resolve();
    return 1;
}

// The flag is stored before resolving because resolve does the switching: forgetNative removes the
// old highlight, and it is put back only when the flag is now on.
int32_t SelectionImplC::setHighlight(bool highlight) {
    m_highlight = highlight;
    (void)resolve();
    return 1;
}

// ---- Selection ----------------------------------------------------------------------------------

Selection::Selection() {
    MZ_TRACE_FRAME("Selection::ctor");
    m_strategy = std::make_unique<SelectionImplC>(*this);
}

Selection::Selection(NXOpen::TaggedObject* object) {
    MZ_TRACE_FRAME("Selection::ctor, wrapping");
    m_strategy = std::make_unique<SelectionImplC>(*this);
    // A null object leaves the selection just as the default constructor makes it, and it is not
    // an error.
    if (object != nullptr) {
        m_strategy->fillFrom(*object);
    }
}

Selection::~Selection() {
    MZ_TRACE_FRAME("Selection::dtor");
    // Released by hand so that the unhighlighting happens inside the trace frame and while the
    // owner that the strategy refers to is still whole.
    m_strategy.reset();
}

const proxyClassInfo* Selection::staticClassInfo() {
    // The table holds only the end mark, so all callable methods come from the parent's record.
    // Both objects are static: they are built at the first call and the returned pointer stays
    // good.
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("Selection", proxyParents<cadSelectionC>(), kMethods);
    return &record;
}

uint32_t Selection::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Only the class's own identity is answered here, with 0 for success; all others go to the
    // base class.
    if (iid == proxyClassIdentity<Selection>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadSelectionC::QueryInterface(iid, out);
}

NXOpen::TaggedObject* Selection::native() {
    return KV_TRACED_HOOK("native()", m_strategy->native());
}

bool Selection::onIsValid() {
    return KV_TRACED_HOOK("onIsValid()", m_strategy->isValid());
}
// This hook and the ones below only add the trace and pass on the strategy's result. Rules and
// failures belong in SelectionImplC.
ProxyPtrT<cadModelRepresentationC> Selection::onGetContext() {
    return KV_TRACED_HOOK("onGetContext()", m_strategy->getContext());
}
int32_t Selection::onSetContext(ProxyPtrT<cadModelRepresentationC> context) {
    return KV_TRACED_HOOK("onSetContext(value)", m_strategy->setContext(context));
}
mzComStringC Selection::onGetComponentPath() {
    return KV_TRACED_HOOK("onGetComponentPath()", m_strategy->getComponentPath());
}
mzComVariantArrayC Selection::onGetComponentPathList() {
    return KV_TRACED_HOOK("getComponentPathList()", m_strategy->getComponentPathList());
}
int32_t Selection::onSetComponentPath(mzComStringC path) {
    return KV_TRACED_HOOK("onSetComponentPath(value)", m_strategy->setComponentPath(path));
}
int32_t Selection::onSetComponentPathList(mzComVariantArrayC pathList) {
    return KV_TRACED_HOOK("onSetComponentPathList(value)",
                          m_strategy->setComponentPathList(pathList));
}
ProxyPtrT<cadObjectC> Selection::onGetObject() {
    return KV_TRACED_HOOK("onGetObject()", m_strategy->getObject());
}
int32_t Selection::onSetObject(ProxyPtrT<cadObjectC> object) {
    return KV_TRACED_HOOK("onSetObject(value)", m_strategy->setObject(object));
}
vectorC3d<double> Selection::onGetPoint() {
    return KV_TRACED_HOOK("onGetPoint()", m_strategy->getPoint());
}
int32_t Selection::onSetPoint(vectorC3d<double> point) {
    return KV_TRACED_HOOK("onSetPoint(value)", m_strategy->setPoint(point));
}
int32_t Selection::onSetHighlight(bool highlight) {
    return KV_TRACED_HOOK("onSetHighlight(bEnable)", m_strategy->setHighlight(highlight));
}

} // namespace KivoCadProxies::UGNX

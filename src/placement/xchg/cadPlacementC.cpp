// The placement wrappers' forwards: each request is one call by name on the catalogue object,
// its result read strictly as the out-parameter's kind.

#include "placement/xchg/cadPlacementC.h"

#include "link/typedCalls.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadXchg {

namespace {

// Calls by name are method calls.
template <class R, class... Args>
uint32_t forward(const mzIDispatchC& target, const char* name, R* out, const Args&... args) {
    // The type of out decides how the result is read, so a wrapper method picks its conversion by
    // its out-parameter alone. The status becomes unsigned here: -1 would come out as 4294967295,
    // so callers compare with 0 and never test the sign.
    return static_cast<uint32_t>(
        KivoCadComm::invoke(target, mzComStringC(name), kDispatchMethod, out, args...));
}

// A call whose result is ignored: only a failed call counts.
template <class... Args>
uint32_t forwardIgnoringResult(const mzIDispatchC& target, const char* name, const Args&... args) {
    // A variant takes the result as it comes, so the kind of value the method returns cannot turn
    // a successful call into a failed one.
    mzComVariantC ignored;
    return forward(target, name, &ignored, args...);
}

// An object result as wrapper W: a null wrapper when the result holds no object answering
// mzIDispatch; a failed call leaves *out unchanged.
template <class W, class... Args>
uint32_t forwardObject(const mzIDispatchC& target, const char* name, W* out, const Args&... args) {
    // The result is fetched as a variant and turned into an object in a second step, which keeps
    // two outcomes apart: a failed call gives its status, while a successful call without an
    // object gives 0 and a null wrapper. A status of 0 therefore does not prove that an object was
    // found.
    mzComVariantC result;
    const uint32_t status = forward(target, name, &result, args...);
    if (status != 0) {
        return status;
    }
    // Stays null when the read below finds no object, which is why that read's status can be
    // dropped.
    mzIDispatchC object;
    (void)KivoCadComm::readCallResult(result, &object);
    *out = W(object);
    return 0;
}

} // namespace

// ---- cadPlacementParameterC ------------------------------------------------------------------

cadPlacementParameterC::cadPlacementParameterC() {
    // The three constructors write the same text, so a trace can be balanced against the dtor
    // lines but does not tell a copy from a new wrapper.
    MZ_LOG_TRACE("cadPlacementParameterC::ctor");
}

cadPlacementParameterC::cadPlacementParameterC(const mzIDispatchC& dispatch)
    : m_dispatch(dispatch) {
    MZ_LOG_TRACE("cadPlacementParameterC::ctor");
}

// Copies the reference, not the catalogue's data, so both wrappers act on the same parameter. A
// field added to the class must be copied here and in operator= too, since both are written by
// hand.
cadPlacementParameterC::cadPlacementParameterC(const cadPlacementParameterC& other)
    : m_dispatch(other.m_dispatch) {
    MZ_LOG_TRACE("cadPlacementParameterC::ctor");
}

cadPlacementParameterC& cadPlacementParameterC::operator=(const cadPlacementParameterC& other) {
    MZ_LOG_TRACE("cadPlacementParameterC::operator=");
    m_dispatch = other.m_dispatch;
    return *this;
}

cadPlacementParameterC::~cadPlacementParameterC() {
    MZ_LOG_TRACE("cadPlacementParameterC::dtor");
}

// Reads the member without calling the catalogue, so it answers 0 for an empty wrapper as well.
uint32_t cadPlacementParameterC::GetDispatch(mzIDispatchC* out) const {
    *out = m_dispatch;
    return 0;
}

uint32_t cadPlacementParameterC::GetName(mzComStringC* out) const {
    return forward(m_dispatch, "GetName", out);
}

uint32_t cadPlacementParameterC::GetType(mzComStringC* out) const {
    return forward(m_dispatch, "GetType", out);
}

uint32_t cadPlacementParameterC::GetValue(mzComVariantC* out) const {
    return forward(m_dispatch, "GetValue", out);
}

// The status tells only whether the call went through; anything the catalogue returns from it is
// discarded.
uint32_t cadPlacementParameterC::SetValue(mzComVariantC value) {
    return forwardIgnoringResult(m_dispatch, "SetValue", value);
}

// ---- cadPlacementC ---------------------------------------------------------------------------

uint32_t cadPlacementC::GetDispatch(mzIDispatchC* out) const {
    *out = m_dispatch;
    return 0;
}

uint32_t cadPlacementC::GetName(mzComStringC* out) const {
    return forward(m_dispatch, "GetName", out);
}

uint32_t cadPlacementC::GetType(mzComStringC* out) const {
    return forward(m_dispatch, "GetType", out);
}

uint32_t cadPlacementC::GetPreviewPath(mzComStringC* out) const {
    return forward(m_dispatch, "GetPreviewPath", out);
}

uint32_t cadPlacementC::GetCountParameters(int32_t* out) const {
    return forward(m_dispatch, "GetCountParameters", out);
}

uint32_t cadPlacementC::GetParameter(int32_t number, cadPlacementParameterC* out) const {
    // A successful call also logs a ctor, an operator= and a dtor line, because forwardObject
    // assigns from a temporary wrapper and this class has no move assignment.
    return forwardObject(m_dispatch, "GetParameter", out, number);
}

// The overloads share a name in C++ but reach two catalogue methods: a number goes to
// "GetParameter", a string to "GetParameterByName".
uint32_t cadPlacementC::GetParameter(const mzComStringC& name, cadPlacementParameterC* out) const {
    return forwardObject(m_dispatch, "GetParameterByName", out, name);
}

uint32_t cadPlacementC::AddParameter(const cadPlacementParameterC& parameter) {
    // A call by name carries the catalogue object, not the C++ wrapper, so it is taken out first.
    // An empty wrapper is not filtered out: its null object is passed on.
    mzIDispatchC object;
    (void)parameter.GetDispatch(&object);
    return forwardIgnoringResult(m_dispatch, "AddParameter", object);
}

uint32_t cadPlacementC::GetCountComponentPathEntries(int32_t* out) const {
    return forward(m_dispatch, "GetCountComponentPathEntries", out);
}

// The index is passed on unchecked and unshifted, so its valid range is the catalogue's to decide.
uint32_t cadPlacementC::GetComponentPathEntry(int32_t index, int32_t* out) const {
    return forward(m_dispatch, "GetComponentPathEntry", out, index);
}

uint32_t cadPlacementC::AddComponentPathEntry(int32_t value) {
    return forwardIgnoringResult(m_dispatch, "AddComponentPathEntry", value);
}

// ---- cadPlacementCollectionC -----------------------------------------------------------------

cadPlacementCollectionC::cadPlacementCollectionC() {
    MZ_LOG_TRACE("cadPlacementCollectionC::ctor");
}

cadPlacementCollectionC::cadPlacementCollectionC(const mzIDispatchC& dispatch)
    : m_dispatch(dispatch) {
    MZ_LOG_TRACE("cadPlacementCollectionC::ctor");
}

// As with the parameter wrapper, copying shares the catalogue object: a placement added through
// one copy is added to the collection the other one holds.
cadPlacementCollectionC::cadPlacementCollectionC(const cadPlacementCollectionC& other)
    : m_dispatch(other.m_dispatch) {
    MZ_LOG_TRACE("cadPlacementCollectionC::ctor");
}

cadPlacementCollectionC& cadPlacementCollectionC::operator=(const cadPlacementCollectionC& other) {
    MZ_LOG_TRACE("cadPlacementCollectionC::operator=");
    m_dispatch = other.m_dispatch;
    return *this;
}

cadPlacementCollectionC::~cadPlacementCollectionC() {
    MZ_LOG_TRACE("cadPlacementCollectionC::dtor");
}

uint32_t cadPlacementCollectionC::GetDispatch(mzIDispatchC* out) const {
    *out = m_dispatch;
    return 0;
}

uint32_t cadPlacementCollectionC::GetName(mzComStringC* out) const {
    return forward(m_dispatch, "GetName", out);
}

uint32_t cadPlacementCollectionC::GetCountPlacements(int32_t* out) const {
    return forward(m_dispatch, "GetCountPlacements", out);
}

// Placement wrappers have no logging of their own, so unlike GetParameter this leaves no
// constructor or assignment lines in the trace.
uint32_t cadPlacementCollectionC::GetPlacement(int32_t index, cadPlacementC* out) const {
    return forwardObject(m_dispatch, "GetPlacement", out, index);
}

uint32_t cadPlacementCollectionC::GetPlacement(const mzComStringC& name, cadPlacementC* out) const {
    return forwardObject(m_dispatch, "GetPlacementbyName", out, name);
}

uint32_t cadPlacementCollectionC::AddPlacement(const cadPlacementC& placement) {
    // Same unwrapping as in AddParameter: the collection receives the placement's object and not
    // the wrapper.
    mzIDispatchC object;
    (void)placement.GetDispatch(&object);
    return forwardIgnoringResult(m_dispatch, "AddPlacement", object);
}

// Wrappers obtained earlier through GetPlacement hold their own references, so their objects
// outlive this call.
uint32_t cadPlacementCollectionC::ClearPlacements() {
    return forwardIgnoringResult(m_dispatch, "ClearPlacements");
}

} // namespace KivoCadXchg

// The catalogue's placement objects as the plug-in holds them: a placement, one of its named
// parameters and a collection of placements, each a wrapper that forwards every request to the
// catalogue object by name (the data lives in the catalogue).
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadXchg {

/// One named parameter of a placement ("UnitBase", "ConnectionPointPositionInWorld",
/// "DirectionName", "DirectionNegative", "PointName" ...). A value holding one counted reference
/// to the catalogue object (null by default). Every method answers 0, or the non-zero status of
/// a failed call or result read, which then leaves the out-parameter unchanged (callers preset
/// it); the failure stays the thread's last call exception. Construction, destruction and
/// assignment log at the trace level. One thread at a time.
class cadPlacementParameterC {
public:
    cadPlacementParameterC();
    explicit cadPlacementParameterC(const mzIDispatchC& dispatch);
    cadPlacementParameterC(const cadPlacementParameterC& other);
    cadPlacementParameterC& operator=(const cadPlacementParameterC& other);
    ~cadPlacementParameterC();

    /// The held object with a new reference (null for an empty wrapper); 0.
    uint32_t GetDispatch(mzIDispatchC* out) const;
    [[nodiscard]] uint32_t GetName(mzComStringC* out) const;
    [[nodiscard]] uint32_t GetType(mzComStringC* out) const;
    /// "GetValue": the result copied unconverted.
    [[nodiscard]] uint32_t GetValue(mzComVariantC* out) const;
    /// "SetValue"(value): the value as the one argument.
    [[nodiscard]] uint32_t SetValue(mzComVariantC value);

private:
    mzIDispatchC m_dispatch;
};

/// A placement the place-manager dialog hands a strategy: its name, type ("QTR_CP_PLACE_PA",
/// "QTR_CP_PLACE_TS", "Manual"), preview path, parameters and component path. Same value and
/// status rules as cadPlacementParameterC; logs nothing of its own.
class cadPlacementC {
public:
    cadPlacementC() = default;
    explicit cadPlacementC(const mzIDispatchC& dispatch) : m_dispatch(dispatch) {}

    uint32_t GetDispatch(mzIDispatchC* out) const;
    [[nodiscard]] uint32_t GetName(mzComStringC* out) const;
    [[nodiscard]] uint32_t GetType(mzComStringC* out) const;
    [[nodiscard]] uint32_t GetPreviewPath(mzComStringC* out) const;
    [[nodiscard]] uint32_t GetCountParameters(int32_t* out) const;
    /// "GetParameter"(number): the object as a wrapper (a null wrapper when the result holds no
    /// object answering mzIDispatch).
    [[nodiscard]] uint32_t GetParameter(int32_t number, cadPlacementParameterC* out) const;
    /// "GetParameterByName"(name), same result rule.
    [[nodiscard]] uint32_t GetParameter(const mzComStringC& name,
                                        cadPlacementParameterC* out) const;
    /// "AddParameter"(the parameter's object); the result is ignored.
    [[nodiscard]] uint32_t AddParameter(const cadPlacementParameterC& parameter);
    [[nodiscard]] uint32_t GetCountComponentPathEntries(int32_t* out) const;
    [[nodiscard]] uint32_t GetComponentPathEntry(int32_t index, int32_t* out) const;
    [[nodiscard]] uint32_t AddComponentPathEntry(int32_t value);

private:
    mzIDispatchC m_dispatch;
};

/// A collection of placements (passed from the catalogue; the plug-in builds none). Same
/// rules as cadPlacementParameterC, with its own log lines.
class cadPlacementCollectionC {
public:
    cadPlacementCollectionC();
    explicit cadPlacementCollectionC(const mzIDispatchC& dispatch);
    cadPlacementCollectionC(const cadPlacementCollectionC& other);
    cadPlacementCollectionC& operator=(const cadPlacementCollectionC& other);
    ~cadPlacementCollectionC();

    uint32_t GetDispatch(mzIDispatchC* out) const;
    [[nodiscard]] uint32_t GetName(mzComStringC* out) const;
    [[nodiscard]] uint32_t GetCountPlacements(int32_t* out) const;
    [[nodiscard]] uint32_t GetPlacement(int32_t index, cadPlacementC* out) const;
    /// "GetPlacementbyName"(name): the catalogue's spelling, with a lower-case "b".
    [[nodiscard]] uint32_t GetPlacement(const mzComStringC& name, cadPlacementC* out) const;
    [[nodiscard]] uint32_t AddPlacement(const cadPlacementC& placement);
    [[nodiscard]] uint32_t ClearPlacements();

private:
    mzIDispatchC m_dispatch;
};

} // namespace KivoCadXchg

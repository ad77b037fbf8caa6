// The NX type and subtype of a tag as the selection objects read it: NX's C answer with the
// caller's preset kept when NX gives none, and any assembly component counted as one; and the
// part that owns an object.
#pragma once

#include "uf_defs.h"

#include <cstdint>

namespace NXOpen {
class INXObject;
}

namespace KivoCadProxies::UGNX {

/// NX's type numbers the selection objects tell apart.
inline constexpr int32_t kComponentType = 63;
inline constexpr int32_t kSolidType = 70;
inline constexpr int32_t kBodySubtype = 0;
inline constexpr int32_t kFaceSubtype = 2;
inline constexpr int32_t kEdgeSubtype = 3;
inline constexpr int32_t kFeatureType = 205;
inline constexpr int32_t kPointType = 2;
inline constexpr int32_t kNoCType = -1;
inline constexpr int32_t kPartLikeType = 65537;

struct nxObjectTypeS {
    int32_t m_type;
    int32_t m_subtype;
};

/// The type and subtype NX answers for tag, both preset to preset (a tag NX does not know keeps
/// them). An object that NX's object interface knows as an assembly component answers the
/// component type whatever number NX gives it, so the root component of a part's tree counts as
/// a component like every other.
nxObjectTypeS nxObjectTypeOf(tag_t tag, int32_t preset);

/// The tag of the part owning the object (NX's object interface); 0 for null or no owner.
tag_t owningPartTag(const NXOpen::INXObject* object);

} // namespace KivoCadProxies::UGNX

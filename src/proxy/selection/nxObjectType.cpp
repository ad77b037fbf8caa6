// The NX type of a tag as the selection objects read it (see internal/nxObjectType.h).

#include "proxy/selection/internal/nxObjectType.h"

#include "proxy/model/nxModelObjects.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/INXObject.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

nxObjectTypeS nxObjectTypeOf(tag_t tag, int32_t preset) {
    int type = preset;
    int subtype = preset;
    // A tag NX does not know leaves the presets: its status is the answer, not an error.
    (void)UF_OBJ_ask_type_and_subtype(tag, &type, &subtype);
    if (type != kComponentType && liveComponent(tag) != nullptr) {
        type = kComponentType;
    }
    return {type, subtype};
}

tag_t owningPartTag(const NXOpen::INXObject* object) {
    const NXOpen::BasePart* part = object != nullptr ? object->OwningPart() : nullptr;
    return part != nullptr ? part->Tag() : NULL_TAG;
}

} // namespace KivoCadProxies::UGNX

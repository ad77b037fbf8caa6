// The part of a representation and the quiet work-part scope (see representationPart.h).

#include "proxy/model/representationPart.h"

#include "proxy/model/nxModelObjects.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"
#include "uf_assem.h"

namespace KivoCadProxies::UGNX {

tag_t representationPartOf(tag_t tag) {
    NXOpen::NXObject* object = liveObject(tag);
    if (auto* part = dynamic_cast<NXOpen::BasePart*>(object)) {
        return part->Tag();
    }
    NXOpen::BasePart* owning = object != nullptr ? object->OwningPart() : nullptr;
    return owning != nullptr ? owning->Tag() : NULL_TAG;
}

quietWorkPartC::quietWorkPartC(tag_t part) {
    if (part == NULL_TAG || part == UF_ASSEM_ask_work_part()) {
        return;
    }
    m_switched = UF_ASSEM_set_work_part_quietly(part, &m_previous) == 0;
}

quietWorkPartC::~quietWorkPartC() {
    if (m_switched && m_previous != NULL_TAG) {
        tag_t ignored = NULL_TAG;
        // A refused restore leaves NX as it is; nothing may leave a destructor.
        (void)UF_ASSEM_set_work_part_quietly(m_previous, &ignored);
    }
}

} // namespace KivoCadProxies::UGNX

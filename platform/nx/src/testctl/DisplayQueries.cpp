// Inspector of the display properties of one object.
#include "nxstandin/TestQueries.h"

#include "testctl/internal/controlCall.h"

namespace nxstandin::inspect {

displayInfoC display(tag_t object) {
    return control([&](sessionC& session) {
        const objectRecordC& record = session.object(object);
        return displayInfoC{record.color, record.translucency};
    });
}

} // namespace nxstandin::inspect

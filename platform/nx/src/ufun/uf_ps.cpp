// C interface: the Parasolid export, written as a placeholder (there is no open writer).
#include "uf_ps.h"

#include "geom/brepText.h"
#include "geom/exchange.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"

using namespace nxstandin;

extern "C" {

int UF_PS_export_data(uf_list_p_t bodies, const char* file_name) {
    return ufCall("UF_PS_export_data", [&](sessionC& session) {
        required(file_name, "file_name");
        // Each body with the part it was made in and that part's length unit (its numbers).
        std::string text;
        const std::vector<tag_t>& items = session.listItems(bodies);
        for (tag_t body : items) {
            const partSlotC& part = session.part(session.owningPart(body));
            text += "body " + std::to_string(body) + "\npart " + part.fullPath + "\nunit " +
                    (part.state->units == UF_PART_ENGLISH ? "inch" : "mm") + "\n" +
                    brepTextOf(bodyRef(session, body).body->shape);
        }
        writePlaceholder(file_name, "NXSTANDIN-XT-PLACEHOLDER v1 (not a Parasolid file)",
                         "bodies " + std::to_string(items.size()) + "\n" + text);
        return 0;
    });
}

} // extern "C"

// C interface: features made through the C interface (symbolic threads, instance sets) and the
// active body of a part.
#include "uf_modl_feat.h"

#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/threadFeature.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

std::string textOf(const char* text) {
    return text ? text : "";
}

} // namespace

extern "C" {

int UF_MODL_create_symb_thread(UF_MODL_symb_thread_data_p_t thread, tag_t* thread_obj) {
    return ufCall("UF_MODL_create_symb_thread", [&](sessionC& session) {
        required(thread, "thread");
        required(thread_obj, "thread_obj");
        threadInputC input;
        input.cylinderFace = thread->cyl_face;
        input.startFace = thread->start_face;
        input.axis = {thread->axis_direction[0], thread->axis_direction[1],
                      thread->axis_direction[2]};
        input.includeInstances = thread->include_instances;
        input.rotation = thread->rotation;
        input.lengthFlag = thread->length_flag;
        input.tapered = thread->tapered;
        input.starts = thread->num_starts;
        input.length = textOf(thread->length);
        input.form = textOf(thread->form);
        input.method = textOf(thread->method);
        input.callout = textOf(thread->callout);
        input.majorDiameter = textOf(thread->major_dia);
        input.minorDiameter = textOf(thread->minor_dia);
        input.tappedDiameter = textOf(thread->tapped_dia);
        input.pitch = textOf(thread->pitch);
        input.angle = textOf(thread->angle);
        input.internal = thread->internal_thread;
        *thread_obj = createThread(session, input);
        return 0;
    });
}

int UF_MODL_active_part(tag_t body, int flag) {
    (void)flag;
    return ufCall("UF_MODL_active_part", [&](sessionC& session) {
        payloadOf<bodyDataC>(session, body, "a body");
        const tagEntryC* entry = session.tagEntry(body);
        session.editPart(entry->part).activeBody = entry->localId;
        return 0;
    });
}

} // extern "C"

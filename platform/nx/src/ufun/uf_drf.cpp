// C interface: drafting preferences, notes and the drawing display state.
#include "uf_drf.h"
#include "uf_draw.h"

#include "records/drawingSheetsC.h"
#include "records/recordStore.h"
#include "records/recordedDataC.h"
#include "session/entryGuard.h"

#include <cstdio>

using namespace nxstandin;

namespace {

std::string realText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace

extern "C" {

int UF_DRF_ask_preferences(int integers[], double reals[], char text1[], char text2[]) {
    return ufCall("UF_DRF_ask_preferences", [&](sessionC& session) {
        required(integers, "integers");
        required(reals, "reals");
        required(text1, "text1");
        required(text2, "text2");
        const draftingStateC& drafting = recordsOf(session).drafting;
        std::copy(drafting.integers.begin(), drafting.integers.end(), integers);
        std::copy(drafting.reals.begin(), drafting.reals.end(), reals);
        copyToBuffer(drafting.text1, text1, NX_DRF_TEXT_BUFSIZE);
        copyToBuffer(drafting.text2, text2, NX_DRF_TEXT_BUFSIZE);
        return 0;
    });
}

int UF_DRF_set_preferences(const int integers[], const double reals[], const char* text1,
                           const char* text2) {
    return ufCall("UF_DRF_set_preferences", [&](sessionC& session) {
        required(integers, "integers");
        required(reals, "reals");
        draftingStateC& drafting = recordsOf(session).drafting;
        std::copy(integers, integers + UF_DRF_INTEGER_PREFERENCES, drafting.integers.begin());
        std::copy(reals, reals + UF_DRF_REAL_PREFERENCES, drafting.reals.begin());
        drafting.text1 = text1 ? text1 : "";
        drafting.text2 = text2 ? text2 : "";
        ++drafting.preferenceSets;
        return 0;
    });
}

int UF_DRF_create_note(int line_count, char* lines[], const double position[3], int orientation,
                       tag_t* note) {
    return ufCall("UF_DRF_create_note", [&](sessionC& session) {
        required(note, "note");
        required(position, "position");
        std::vector<char*> texts = arrayArgument(lines, line_count, "lines");
        if (texts.empty()) {
            fail(NX_ERR_INVALID_ARGUMENT, "a note needs a line");
        }
        tag_t part = session.workPartOrFail();
        const draftingStateC& drafting = recordsOf(session).drafting;
        auto data = std::make_shared<recordedDataC>();
        data->model = "note";
        for (const char* line : texts) {
            data->values.emplace_back("line", required(line, "line"));
        }
        for (int i = 0; i < 3; ++i) {
            data->values.emplace_back("position", realText(position[i]));
        }
        data->values.emplace_back("orientation", std::to_string(orientation));
        for (int entry : {30, 89}) {
            data->values.emplace_back("integer" + std::to_string(entry),
                                      std::to_string(drafting.integers[entry]));
        }
        for (int entry : {3, 44, 45}) {
            data->values.emplace_back("real" + std::to_string(entry),
                                      realText(drafting.reals[entry]));
        }
        objectRecordC record;
        record.type = UF_stand_in_note_type;
        record.payload = std::move(data);
        *note = session.addObject(part, std::move(record));
        return 0;
    });
}

int UF_DRAW_ask_current_drawing(tag_t* drawing) {
    return ufCall("UF_DRAW_ask_current_drawing", [&](sessionC& session) {
        required(drawing, "drawing");
        *drawing =
            session.displayPart ? currentDrawingSheet(session, session.displayPart) : NULL_TAG;
        return 0;
    });
}

int UF_DRAW_set_display_state(int state) {
    return ufCall("UF_DRAW_set_display_state", [&](sessionC& session) {
        if (state != UF_DRAW_MODEL_VIEW && state != UF_DRAW_DRAWING_VIEW) {
            fail(NX_ERR_INVALID_ARGUMENT, "display state " + std::to_string(state));
        }
        recordsOf(session).drafting.displayState = state;
        return 0;
    });
}

int UF_DRAW_ask_display_state(int* state) {
    return ufCall("UF_DRAW_ask_display_state", [&](sessionC& session) {
        required(state, "state");
        *state = recordsOf(session).drafting.displayState;
        return 0;
    });
}

} // extern "C"

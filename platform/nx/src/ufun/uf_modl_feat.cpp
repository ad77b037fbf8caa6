// C interface: features (type, name, navigation, their bodies, faces, edges and objects),
// suppression, deletion, reordering, updates, and datum values.
#include "uf_modl_feat.h"
#include "uf_modl.h"

#include "assembly/assemblyTree.h"
#include "assembly/constraintSolver.h"
#include "geom/featureCopy.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "session/entryGuard.h"
#include "ufun/ufunVectors.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// The entry is used without a null test, so the tag must be known already. Callers here first pass
// it through featureOf or session.object.
tag_t partOf(const sessionC& session, tag_t object) {
    return session.tagEntry(object)->part;
}

// The features in list order and the place of one of them.
std::vector<const objectRecordC*> featuresAround(const sessionC& session, tag_t feature,
                                                 size_t& place) {
    // The result is not used; the call makes sure the tag is a feature before partOf relies on it.
    featureOf(session, feature);
    std::vector<const objectRecordC*> features =
        orderedFeatures(*session.part(partOf(session, feature)).state);
    // The distance from the start gives a place counted from 0. If the feature were not in the
    // list, place would equal the list's size, which UF_MODL_ask_next_feature answers with
    // NULL_TAG.
    place = static_cast<size_t>(
        std::find_if(features.begin(), features.end(),
                     [&](const objectRecordC* record) { return record->tag == feature; }) -
        features.begin());
    return features;
}

// Accepts either a feature, whose owned objects are searched for the first datum of the wanted
// type, or the datum object itself. The reference points into the stored record, so callers copy
// the values out at once.
const datumDataC& datumOfFeatureOrObject(const sessionC& session, tag_t object, int type) {
    const objectRecordC& record = session.object(object);
    if (const auto* feature = record.as<featureDataC>()) {
        const partStateC& state = *session.part(partOf(session, object)).state;
        // Owned objects are listed by their id within the part, not by tag, hence the lookup
        // through the part state. An id without a record is skipped.
        for (uint32_t owned : feature->owned) {
            const objectRecordC* datum = state.find(owned);
            if (datum && datum->type == type && datum->as<datumDataC>()) {
                return *datum->as<datumDataC>();
            }
        }
        fail(NX_ERR_WRONG_OBJECT_TYPE, "the feature has no datum of that kind");
    }
    // The type is compared before the payload is taken, because axes and planes share datumDataC
    // and the payload alone would not tell them apart.
    if (record.type != type) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(object));
    }
    return payloadOf<datumDataC>(session, object, "a datum");
}

} // namespace

extern "C" {

int UF_MODL_ask_feat_type(tag_t feature, char** type) {
    return ufCall("UF_MODL_ask_feat_type", [&](sessionC& session) {
        required(type, "type");
        *type = session.copyText(featureOf(session, feature).type);
        return 0;
    });
}

int UF_MODL_ask_feat_name(tag_t feature, char** name) {
    return ufCall("UF_MODL_ask_feat_name", [&](sessionC& session) {
        required(name, "name");
        // Checks that the tag is a feature; the name itself is then made from the whole object
        // record, not from the feature data.
        featureOf(session, feature);
        *name = session.copyText(featureDisplayName(session.object(feature)));
        return 0;
    });
}

int UF_MODL_ask_object_feat(tag_t object, tag_t* feature) {
    return ufCall("UF_MODL_ask_object_feat", [&](sessionC& session) {
        required(feature, "feature");
        *feature = featureOfObject(session, object);
        return 0;
    });
}

int UF_MODL_ask_feat_object(tag_t feature, int* count, tag_t** objects) {
    return ufCall("UF_MODL_ask_feat_object", [&](sessionC& session) {
        required(count, "count");
        required(objects, "objects");
        std::vector<tag_t> made = objectsOfFeature(session, feature);
        // Room for one tag more than needed keeps the request above zero bytes when the feature
        // made nothing. The extra place is not counted: three objects get room for four tags and a
        // count of 3.
        auto* array = static_cast<tag_t*>(session.allocate(sizeof(tag_t) * (made.size() + 1)));
        std::copy(made.begin(), made.end(), array);
        *count = static_cast<int>(made.size());
        *objects = array;
        return 0;
    });
}

int UF_MODL_ask_feat_color(tag_t feature, double rgb[3]) {
    return ufCall("UF_MODL_ask_feat_color", [&](sessionC& session) {
        required(rgb, "rgb");
        featureOf(session, feature);
        // The last argument picks the kind of topology: false asks for faces, true for edges, as
        // the two list queries below show.
        std::vector<tag_t> faces = topologyMadeBy(session, feature, false);
        // Without faces there is no colour to answer, and front() on the empty list just below
        // would be undefined behaviour.
        if (faces.empty()) {
            fail(NX_ERR_NO_SINGLE_COLOR, "the feature made no faces");
        }
        int color = session.object(faces.front()).color;
        // Colour numbers are compared, not their RGB values, so two palette entries that look
        // alike still count as several colours.
        for (tag_t face : faces) {
            if (session.object(face).color != color) {
                fail(NX_ERR_NO_SINGLE_COLOR, "its faces have several colours");
            }
        }
        // The single colour number left is turned into RGB through the session's palette.
        const paletteEntryC& entry = session.palette.entry(color);
        for (size_t i = 0; i < 3; ++i) {
            rgb[i] = entry.rgb[i];
        }
        return 0;
    });
}

int UF_MODL_ask_feat_body(tag_t feature, tag_t* body) {
    return ufCall("UF_MODL_ask_feat_body", [&](sessionC& session) {
        required(body, "body");
        *body = bodyOfFeature(session, feature);
        return 0;
    });
}

int UF_MODL_ask_feat_faces(tag_t feature, uf_list_p_t* faces) {
    return ufCall("UF_MODL_ask_feat_faces", [&](sessionC& session) {
        return answerList(session, faces, topologyMadeBy(session, feature, false));
    });
}

int UF_MODL_ask_feat_edges(tag_t feature, uf_list_p_t* edges) {
    return ufCall("UF_MODL_ask_feat_edges", [&](sessionC& session) {
        return answerList(session, edges, topologyMadeBy(session, feature, true));
    });
}

int UF_MODL_ask_face_feats(tag_t face, uf_list_p_t* features) {
    return ufCall("UF_MODL_ask_face_feats", [&](sessionC& session) {
        // One feature at most is found for a face, so the list holds one tag or none; a face
        // without a feature gives an empty list, not an error.
        tag_t feature = featureOfObject(session, face);
        return answerList(session, features,
                          feature ? std::vector<tag_t>{feature} : std::vector<tag_t>{});
    });
}

int UF_MODL_ask_edge_feats(tag_t edge, uf_list_p_t* features) {
    return ufCall("UF_MODL_ask_edge_feats", [&](sessionC& session) {
        // Edges go through the same lookup as faces, with the same list of one tag or none.
        tag_t feature = featureOfObject(session, edge);
        return answerList(session, features,
                          feature ? std::vector<tag_t>{feature} : std::vector<tag_t>{});
    });
}

int UF_MODL_ask_body_feats(tag_t body, uf_list_p_t* features) {
    return ufCall("UF_MODL_ask_body_feats", [&](sessionC& session) {
        // A body seen through a component has the features of the body it shows.
        return answerList(session, features, featuresOfBody(session, prototypeOf(session, body)));
    });
}

int UF_MODL_ask_current_feature(tag_t part, tag_t* feature) {
    return ufCall("UF_MODL_ask_current_feature", [&](sessionC& session) {
        required(feature, "feature");
        // The last feature in list order counts as the current one. The part is the one passed in,
        // not the work part, and a part without features gives NULL_TAG.
        std::vector<const objectRecordC*> features = orderedFeatures(*session.part(part).state);
        *feature = features.empty() ? NULL_TAG : features.back()->tag;
        return 0;
    });
}

int UF_MODL_ask_next_feature(tag_t feature, tag_t* next) {
    return ufCall("UF_MODL_ask_next_feature", [&](sessionC& session) {
        required(next, "next");
        size_t place = 0;
        // With three features at places 0, 1 and 2, place 1 is followed by place 2, while for
        // place 2 the test 3 < 3 fails and NULL_TAG ends the walk.
        std::vector<const objectRecordC*> features = featuresAround(session, feature, place);
        *next = place + 1 < features.size() ? features[place + 1]->tag : NULL_TAG;
        return 0;
    });
}

int UF_MODL_ask_time_stamp_of_feature(tag_t feature, int* timestamp) {
    return ufCall("UF_MODL_ask_time_stamp_of_feature", [&](sessionC& session) {
        required(timestamp, "timestamp");
        *timestamp = featureOf(session, feature).timestamp;
        return 0;
    });
}

int UF_MODL_is_browseable_feature(tag_t feature, logical* browseable) {
    return ufCall("UF_MODL_is_browseable_feature", [&](sessionC& session) {
        required(browseable, "browseable");
        // The flag alone does not decide: an internal feature is reported as not browseable even
        // if its flag is set.
        const featureDataC& data = featureOf(session, feature);
        *browseable = data.browseable && !data.internal;
        return 0;
    });
}

int UF_MODL_is_body_feature(tag_t feature, logical* is_body_feature) {
    return ufCall("UF_MODL_is_body_feature", [&](sessionC& session) {
        required(is_body_feature, "is_body_feature");
        // A type without a known kind gives null, which is answered as false and not as an error.
        const featureKindC* kind = featureKind(featureOf(session, feature).type);
        *is_body_feature = kind && kind->bodyFeature;
        return 0;
    });
}

int UF_MODL_ask_feature_boolean(tag_t feature, int* boolean) {
    return ufCall("UF_MODL_ask_feature_boolean", [&](sessionC& session) {
        required(boolean, "boolean");
        // The operation is read from the feature's "boolean" parameter. When it is missing or does
        // not hold an integer, UF_NULLSIGN is answered and the call still succeeds.
        const paramC* type = featureOf(session, feature).param("boolean");
        *boolean = type && type->kind == paramC::kindE::Integer ? static_cast<int>(type->integer)
                                                                : UF_NULLSIGN;
        return 0;
    });
}

int UF_MODL_ask_suppress_feature(tag_t feature, int* suppressed) {
    return ufCall("UF_MODL_ask_suppress_feature", [&](sessionC& session) {
        required(suppressed, "suppressed");
        *suppressed = featureOf(session, feature).suppressed ? 1 : 0;
        return 0;
    });
}

int UF_MODL_ask_suppress_list(uf_list_p_t* features) {
    return ufCall("UF_MODL_ask_suppress_list", [&](sessionC& session) {
        std::vector<tag_t> suppressed;
        // Only the work part is searched, and the result keeps the feature list's order.
        for (const objectRecordC* record :
             orderedFeatures(*session.part(session.workPartOrFail()).state)) {
            if (featureData(record).suppressed) {
                suppressed.push_back(record->tag);
            }
        }
        return answerList(session, features, suppressed);
    });
}

int UF_MODL_suppress_feature(uf_list_p_t features) {
    return ufCall("UF_MODL_suppress_feature", [&](sessionC& session) {
        // The whole list goes over in one call, and the last argument sets the direction: true
        // suppresses, false in the next function brings the features back.
        suppressFeatures(session, session.listItems(features), true);
        return 0;
    });
}

int UF_MODL_unsuppress_feature(uf_list_p_t features) {
    return ufCall("UF_MODL_unsuppress_feature", [&](sessionC& session) {
        suppressFeatures(session, session.listItems(features), false);
        return 0;
    });
}

int UF_MODL_delete_feature(uf_list_p_t features) {
    return ufCall("UF_MODL_delete_feature", [&](sessionC& session) {
        // Only the features are passed on for deletion. The list stays in the session until the
        // caller ends it with UF_MODL_delete_list.
        deleteFeatures(session, session.listItems(features));
        return 0;
    });
}

int UF_MODL_delete_body_parms(uf_list_p_t bodies) {
    return ufCall("UF_MODL_delete_body_parms", [&](sessionC& session) {
        removeBodyParameters(session, session.listItems(bodies));
        return 0;
    });
}

int UF_MODL_reorder_feature(tag_t reference, uf_list_p_t features, int method) {
    return ufCall("UF_MODL_reorder_feature", [&](sessionC& session) {
        // Other values are refused up front, because the call below turns the method into a yes or
        // no for 2 and would treat a stray number like 1.
        if (method != 1 && method != 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "reorder method " + std::to_string(method));
        }
        reorderFeatures(session, reference, session.listItems(features), method == 2);
        return 0;
    });
}

int UF_MODL_update(void) {
    return ufCall("UF_MODL_update", [](sessionC& session) {
        tag_t part = session.workPartOrFail();
        // Both results are stored before they are combined, so the constraints are solved even
        // when a feature failed to build. Writing the two calls directly around && would skip the
        // second. Features go first, so that the constraints see the updated geometry.
        bool built = updatePart(session, part) == 0;
        bool solved = updateConstraints(session, part);
        return built && solved ? 0 : NX_ERR_UPDATE_FAILED;
    });
}

int UF_MODL_update_all_features(void) {
    return ufCall("UF_MODL_update_all_features", [](sessionC& session) {
        // A result above zero means failure. Unlike UF_MODL_update, this does not go on to call
        // updateConstraints.
        return rebuildPart(session, session.workPartOrFail()) > 0 ? NX_ERR_UPDATE_FAILED : 0;
    });
}

int UF_MODL_ask_references_of_features(tag_t* features, int n_features, tag_t** parents,
                                       char*** parent_names, int* n_parents) {
    return ufCall("UF_MODL_ask_references_of_features", [&](sessionC& session) {
        required(parents, "parents");
        required(parent_names, "parent_names");
        required(n_parents, "n_parents");
        std::vector<featureReferenceC> references =
            referencesOfFeatures(session, arrayArgument(features, n_features, "features"));
        std::vector<tag_t> tags;
        std::vector<std::string> texts;
        // Tags and names are filled in step, so the same index in both arrays describes one
        // reference and a single count serves both.
        for (const featureReferenceC& reference : references) {
            tags.push_back(reference.parent);
            texts.push_back(reference.name);
        }
        tag_t* array = copyTagArray(session, tags);
        char** names = nullptr;
        // The tag array is not yet in the caller's hands, so if copying the names fails it has to
        // be released here before the error goes on. The three outputs are written only once both
        // arrays exist.
        try {
            names = copyTextArray(session, texts);
        } catch (...) {
            session.memory.release(array);
            throw;
        }
        *parents = array;
        *parent_names = names;
        *n_parents = static_cast<int>(references.size());
        return 0;
    });
}

// The copies go into the display part, which may differ from the work part. Neither mode argument
// changes the result.
int UF_MODL_copy_paste_features(tag_t* features, int n_features, tag_t* parents, tag_t* new_parents,
                                int n_parents, int expression_transfer_mode, int parent_mode,
                                tag_t** new_features) {
    (void)expression_transfer_mode;
    (void)parent_mode;
    return ufCall("UF_MODL_copy_paste_features", [&](sessionC& session) {
        required(new_features, "new_features");
        std::vector<tag_t> copied = arrayArgument(features, n_features, "features");
        // The old parents are passed through arrayArgument for its checks, and the values are then
        // dropped.
        arrayArgument(parents, n_parents, "parents");
        // Both parent arrays share the count n_parents. Entries of NULL_TAG are accepted, while a
        // real tag stops the call before anything is copied.
        for (tag_t parent : arrayArgument(new_parents, n_parents, "new_parents")) {
            if (parent != NULL_TAG) {
                fail(NX_ERR_INVALID_ARGUMENT, "a copy takes no new parents");
            }
        }
        if (session.displayPart == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "there is no display part to paste into");
        }
        // The new tags are handed out as an array without a count, as the interface has no output
        // for one.
        std::vector<tag_t> made = copyFeaturesInto(session, copied, session.displayPart);
        *new_features = copyTagArray(session, made);
        return 0;
    });
}

int UF_MODL_move_feature(uf_list_p_t features, int method, double matrix[24]) {
    return ufCall("UF_MODL_move_feature", [&](sessionC& session) {
        required(matrix, "matrix");
        // Method 2 is the one form of move supported; other numbers fail before the matrix is
        // read.
        if (method != 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "move method " + std::to_string(method));
        }
        // The parameter is a bare pointer at run time, so all 24 doubles must be there to read.
        // Copying them gives moveBrepFeatures an array of fixed size.
        std::array<double, 24> systems{};
        std::copy(matrix, matrix + 24, systems.begin());
        moveBrepFeatures(session, session.listItems(features), systems);
        return 0;
    });
}

int UF_MODL_ask_datum_axis_parms(tag_t datum_axis, double origin[3], double direction[3]) {
    return ufCall("UF_MODL_ask_datum_axis_parms", [&](sessionC& session) {
        required(origin, "origin");
        required(direction, "direction");
        // The type argument restricts the search to axes, so a feature that owns both a plane and
        // an axis still yields the axis, and a plane object is refused.
        const datumDataC& datum = datumOfFeatureOrObject(session, datum_axis, UF_datum_axis_type);
        put(datum.origin, origin);
        put(datum.direction, direction);
        return 0;
    });
}

int UF_MODL_ask_datum_plane(tag_t datum_plane, double origin[3], double normal[3]) {
    return ufCall("UF_MODL_ask_datum_plane", [&](sessionC& session) {
        required(origin, "origin");
        required(normal, "normal");
        const datumDataC& datum = datumOfFeatureOrObject(session, datum_plane, UF_datum_plane_type);
        put(datum.origin, origin);
        // For a plane, the datum's direction field holds the normal; the storage is the same as
        // for an axis.
        put(datum.direction, normal);
        return 0;
    });
}

} // extern "C"

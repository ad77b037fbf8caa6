// C interface: user-defined features (definitions, instances and the positioning routine).
#include "uf_modl_feat.h"

#include "records/udfRecords.h"
#include "session/entryGuard.h"

using namespace nxstandin;

extern "C" {

int UF_MODL_udf_rpo_menu(tag_t udf_feature) {
    return ufCall("UF_MODL_udf_rpo_menu", [&](sessionC& session) {
        session.object(udf_feature);
        return 0;
    });
}

// The session has a single slot for the positioning routine, so a second registration replaces the
// first.
int UF_MODL_register_rpo_routine(UF_MODL_rpo_f_p_t routine) {
    return ufCall("UF_MODL_register_rpo_routine", [&](sessionC& session) {
        session.udfPositioning = required(routine, "routine");
        return 0;
    });
}

// Empties the slot whether or not a routine was registered, so repeated calls do no harm.
int UF_MODL_unregister_rpo_routine(void) {
    return ufCall("UF_MODL_unregister_rpo_routine", [&](sessionC& session) {
        session.udfPositioning = nullptr;
        return 0;
    });
}

// Hands the caller four newly made arrays and two counts. Prompts run parallel to their tags, and
// each count covers both arrays of its pair.
int UF_MODL_ask_udf_definition(tag_t feature, tag_t** parents, char*** parent_prompts,
                               int* num_parents, tag_t** expressions, char*** expression_prompts,
                               int* num_expressions) {
    return ufCall("UF_MODL_ask_udf_definition", [&](sessionC& session) {
        required(parents, "parents");
        required(parent_prompts, "parent_prompts");
        required(num_parents, "num_parents");
        required(expressions, "expressions");
        required(expression_prompts, "expression_prompts");
        required(num_expressions, "num_expressions");
        udfDefinitionC definition = udfDefinitionOf(session, feature);
        // Made in turn; what is made is freed when a later allocation fails.
        tag_t* parentTags = copyTagArray(session, definition.parents);
        // These start as null so that the handler below can tell release about each of them,
        // whichever copy failed.
        char** parentTexts = nullptr;
        tag_t* expressionTags = nullptr;
        // The prompts of the expressions are copied last and straight into the caller's variable.
        // If that copy throws, there is no fourth array to free, and none of the six outputs has
        // been written.
        try {
            parentTexts = copyTextArray(session, definition.parentPrompts);
            expressionTags = copyTagArray(session, definition.expressions);
            *expression_prompts = copyTextArray(session, definition.expressionPrompts);
        } catch (...) {
            session.memory.release(parentTags);
            // The row count is passed because the array holds separately made texts that have to
            // go with it.
            releaseTextArray(session, parentTexts, definition.parentPrompts.size());
            session.memory.release(expressionTags);
            throw;
        }
        *parents = parentTags;
        *parent_prompts = parentTexts;
        *num_parents = static_cast<int>(definition.parents.size());
        *expressions = expressionTags;
        *num_expressions = static_cast<int>(definition.expressions.size());
        return 0;
    });
}

// Gathers the arguments into one request and converts them all before instantiateUdf runs, so a
// bad argument stops the call before anything is built.
int UF_MODL_create_instantiated_udf(tag_t feature, const char* cgm_name, tag_t* parents,
                                    tag_t* new_parents, int num_parents, tag_t* expressions,
                                    char** exp_rhs, int num_expressions, tag_t* new_udf) {
    return ufCall("UF_MODL_create_instantiated_udf", [&](sessionC& session) {
        required(cgm_name, "cgm_name");
        required(new_udf, "new_udf");
        udfRequestC request;
        request.definition = feature;
        request.cgm = cgm_name;
        // One count serves parents and new_parents: entry i of one belongs to entry i of the
        // other. The expressions and their right-hand sides share num_expressions in the same way.
        request.parents = arrayArgument(parents, num_parents, "parents");
        request.newParents = arrayArgument(new_parents, num_parents, "new_parents");
        request.expressions = arrayArgument(expressions, num_expressions, "expressions");
        // The array and its rows are checked separately, since a valid array can still hold a null
        // row.
        for (char* rhs : arrayArgument(exp_rhs, num_expressions, "exp_rhs")) {
            request.rightHandSides.push_back(required(rhs, "exp_rhs row"));
        }
        *new_udf = instantiateUdf(session, request);
        return 0;
    });
}

} // extern "C"

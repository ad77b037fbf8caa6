// User-defined features as records: a definition part holds one "UDF_DEF" feature naming the
// objects the UDF was defined on (its parents) and its expressions, each with a prompt; an
// instance is a "UDF" feature of the work part that keeps what it was made from. A definition
// that names member features gives its instances their geometry: copies of the members that the
// "UDF" feature contains (udfReplay.h); one without members makes a record only.
#pragma once

#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

// A parent of a definition: the kind of object the UDF was defined on and the prompt that
// asks for a new one.
struct udfParentC {
    int type = 0;
    int subtype = 0;
    std::string prompt;
};

struct udfDefinitionC {
    std::vector<tag_t> parents;
    std::vector<std::string> parentPrompts;
    std::vector<tag_t> expressions; // expressions of the definition part
    std::vector<std::string> expressionPrompts;
    std::vector<tag_t> members; // features of the definition part, replayed in this order
};

// An object of a definition part and the prompt that asks for its replacement or value.
struct udfPromptedC {
    tag_t object = NULL_TAG;
    std::string prompt;
};

// What an instance is made of (the arguments of UF_MODL_create_instantiated_udf).
struct udfRequestC {
    tag_t definition = NULL_TAG; // the UDF_DEF feature
    std::string cgm;             // the definition's graphics file
    std::vector<tag_t> parents;
    std::vector<tag_t> newParents; // objects of the work part, one per parent
    std::vector<tag_t> expressions;
    std::vector<std::string> rightHandSides; // one per expression
};

// An instance as it was recorded.
struct udfInstanceC {
    tag_t feature = NULL_TAG;
    std::string definitionPart;
    std::string cgm;
    std::vector<tag_t> parents;
    std::vector<std::string> expressions; // "name=rhs"
    bool positioned = false;
};

/* Writes a definition part: a new part with one object per parent (named after its prompt),
   the expressions ("width=10"; each prompted by its name) and a "UDF_DEF" feature over them;
   the part is saved and closed. */
void writeUdfDefinition(sessionC& session, const std::string& partFile,
                        const std::vector<udfParentC>& parents,
                        const std::vector<std::string>& expressions);

/* Adds a "UDF_DEF" feature over objects of the part (a definition part built with real
   features): its parents, its expressions and the member features an instance replays, then
   saves and closes the part (the display and work parts stay as they were when they are
   others). An object of another part throws NX_ERR_INVALID_ARGUMENT. */
void defineUdf(sessionC& session, tag_t part, const std::vector<udfPromptedC>& parents,
               const std::vector<udfPromptedC>& expressions, const std::vector<tag_t>& members);

/* The parents and expressions of a UDF_DEF feature; another feature throws
   NX_ERR_WRONG_OBJECT_TYPE. */
udfDefinitionC udfDefinitionOf(const sessionC& session, tag_t feature);

/* Adds a "UDF" feature to the work part recording the request (the definition part's file, the
   graphics file, the new parents, each expression as "name=rhs" and whether a positioning
   routine was registered); with members in the definition the copies of them, which a member
   that fails to build refuses with NX_ERR_UDF_REPLAY_FAILED. Without a work part
   NX_ERR_UDF_NO_WORK_PART; a new parent of 0 NX_ERR_UDF_PARENT_MISSING; a graphics file that does
   not exist NX_ERR_UDF_CGM_NOT_FOUND; counts or expressions that do not match the definition
   NX_ERR_INVALID_ARGUMENT. */
tag_t instantiateUdf(sessionC& session, const udfRequestC& request);

/* The UDF instances of the part in feature-list order. */
std::vector<udfInstanceC> udfInstancesOf(const sessionC& session, tag_t part);

} // namespace nxstandin

// Test controls and inspectors of the recording models: UDF definitions and instances.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "records/udfRecords.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin {

namespace testctl {

// Sets up UDF definitions and reports UDF instances. This overload describes the parents by type,
// subtype and prompt and writes the definition to a part file, while the other one works on a part
// and objects given by tag. Both copy the caller's specs into the types of the record model and
// end in one call to it.
void makeUdfDefinition(const std::string& partFile, const std::vector<udfParentSpecC>& parents,
                       const std::vector<std::string>& expressions) {
    control([&](sessionC& session) {
        std::vector<udfParentC> kinds;
        for (const udfParentSpecC& parent : parents) {
            kinds.push_back({parent.type, parent.subtype, parent.prompt});
        }
        writeUdfDefinition(session, partFile, kinds, expressions);
    });
}

// Each parent and expression is a tag paired with its prompt, in the caller's order; the members
// go on as plain tags without prompts.
void makeUdfDefinition(tag_t part, const std::vector<udfObjectSpecC>& parents,
                       const std::vector<udfObjectSpecC>& expressions,
                       const std::vector<tag_t>& members) {
    control([&](sessionC& session) {
        std::vector<udfPromptedC> parentObjects;
        for (const udfObjectSpecC& parent : parents) {
            parentObjects.push_back({parent.object, parent.prompt});
        }
        std::vector<udfPromptedC> expressionObjects;
        for (const udfObjectSpecC& expression : expressions) {
            expressionObjects.push_back({expression.object, expression.prompt});
        }
        defineUdf(session, part, parentObjects, expressionObjects, members);
    });
}

} // namespace testctl

namespace inspect {

// Gives one entry for each instance that udfInstancesOf finds. The values are matched to the
// struct's fields by position.
std::vector<udfInstanceInfoC> udfInstances(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<udfInstanceInfoC> infos;
        for (const udfInstanceC& instance : udfInstancesOf(session, part)) {
            infos.push_back({instance.feature, instance.definitionPart, instance.cgm,
                             instance.parents, instance.expressions, instance.positioned});
        }
        return infos;
    });
}

// Tells only whether a udfPositioning is set, without calling it.
bool udfPositioningRegistered() {
    return control([&](sessionC& session) { return session.udfPositioning != nullptr; });
}

} // namespace inspect

} // namespace nxstandin

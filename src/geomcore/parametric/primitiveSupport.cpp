// What the parametric primitives share (see internal/primitiveSupport.h): the reading of a
// feature instance, the part expressions, the family columns and the block primitives' own cell
// writer, and the refusal of a negative feature with nothing to cut.
#include "geomcore/parametric/internal/primitiveSupport.h"

#include "geomcore/parametric/buildparametricfeatures.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "model/param/m3dParamFeatureVectorC.h"
#include "model/param/m3dParamLocationC.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/PartFamily/TemplateManager.h"

#include <memory>

// Gathers what the primitives need from one instance, so that CreateFeature and AddMemberValues
// read it alike. Nothing is checked here; checkFeatureInstance does that.
primitiveInputS readPrimitiveInput(const m3dParamFeatureInstanceC& featureInstance) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    primitiveInputS input;
    input.name = view.getFeatureName();
    // The identifier starts the expression names, while the plain name goes to the feature and the
    // messages.
    input.identifier = makeNXIdentifier(input.name);
    m3dParamFeatureVectorC vector = view.getFeatureVector();
    for (int32_t i = 0; i < 3; ++i) {
        // Three elements are read whatever the primitive is. A sphere has its radius in s[0], and
        // its code leaves s[1] and s[2] alone.
        input.s[i] = vector.getDoubleElement(i);
    }
    input.negative = isNegativeFeatureInstance(featureInstance);
    m3dParamLocationC location = view.getLocation();
    input.x = location.getX();
    input.y = location.getY();
    input.z = location.getZ();
    input.placement = location.computeTransform();
    return input;
}

mzComStringC memberWarningSource(const mzComStringC& memberName) {
    return "Parametric features; member '" + memberName + "'";
}

// The values fill primitiveJoinS in the order of its fields: negative, source, place. Source and
// place are both strings, so a swap would compile.
primitiveJoinS primitiveJoinOf(const m3dParamFeatureInstanceC& featureInstance,
                               const primitiveInputS& input, const mzComStringC& memberName) {
    return {input.negative, memberWarningSource(memberName),
            build3dSteps::currentModelPlace(featureInstance.getNodeHandle())};
}

// Just the value 1 makes a feature negative; another number counts as positive.
bool isNegativeFeatureInstance(const m3dParamFeatureInstanceC& featureInstance) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    return view.getFeatureVector().getLongElementByName(mzComStringC("Negative")) == 1;
}

// NX gets name and value as one text: identifier BOLT, suffix "_D" and value 10 give "BOLT_D=10".
// The part before the equals sign must equal what suffixedName gives, because later members find
// the column by it.
NXOpen::Expression* createPartExpression(NXOpen::Part* part, const char* type,
                                         const primitiveInputS& input, const char* suffix,
                                         const mzComStringC& value) {
    return part->Expressions()->CreateExpression(
        type, Str2NXStr(input.identifier + suffix + "=" + value));
}

NXOpen::Expression* createSystemPartExpression(NXOpen::Part* part, const char* type,
                                               const primitiveInputS& input, const char* suffix,
                                               const mzComStringC& value) {
    const NXOpen::NXString text = Str2NXStr(input.identifier + suffix + "=" + value);
    // A null type selects the overload without a type and is not passed on as text.
    if (type == nullptr) {
        return part->Expressions()->CreateSystemExpression(text);
    }
    return part->Expressions()->CreateSystemExpression(type, text);
}

NXOpen::NXString expressionName(NXOpen::Expression* expression) {
    return expression->Name();
}

NXOpen::NXString rightHandSide(NXOpen::Expression* expression) {
    return expression->RightHandSide();
}

NXOpen::NXString suffixedName(const primitiveInputS& input, const char* suffix) {
    return Str2NXStr(input.identifier + suffix);
}

int32_t chosenColumnCount(NXOpen::PartFamily::TemplateManager* manager) {
    return static_cast<int32_t>(manager->GetChosenAttributes().size());
}

// Writes one member's row cell by cell and saves the family once at the end.
void writeOwnFamilyCells(NXOpen::PartFamily::TemplateManager* manager,
                         const mzComStringC& memberName, const std::vector<NXOpen::NXString>& names,
                         const std::vector<int>& types,
                         const std::vector<NXOpen::NXString>& values) {
    // The row is owned here and freed on return, also when a call below throws.
    std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
        manager->GetInstanceDefinition(Str2NXStr(memberName)));
    if (!row) {
        throw errorC("The part family has no row for member '" + memberName + "'");
    }
    // Stops at the end of the shortest list: six names and types with four values write four cells
    // at most.
    for (size_t i = 0; i < names.size() && i < types.size() && i < values.size(); ++i) {
        NXOpen::PartFamily::FamilyAttribute* column =
            manager->GetPartFamilyAttribute(types[i], names[i]);
        // A column the family does not have is passed over without a message.
        if (column != nullptr) {
            row->SetValueOfAttribute(column, values[i]);
        }
    }
    manager->SavePartFamily();
}

// Calls must come in the order the features are made, since the answer depends on what came
// before. A positive PLATE followed by a negative HOLE passes; HOLE first is refused, unless a
// body was there already.
void firstUseCheckC::check(const m3dParamFeatureInstanceC& featureInstance,
                           const mzComStringC& memberName, bool builtAlready) {
    m3dParamFeatureInstanceC view(featureInstance, 0);
    const mzComStringC name = view.getFeatureName();
    // Features are found again by their NX name, so two NAMEs of one NX name are one feature.
    const bool madeFirst = m_made.insert(makeNXObjectName(name).str()).second && !builtAlready;
    // A repeated name makes no new feature, so it neither counts as a body nor can be refused. The
    // name is recorded even when builtAlready is true.
    if (!madeFirst) {
        return;
    }
    if (!isNegativeFeatureInstance(featureInstance)) {
        // Holds for all later calls on this object, also for other members.
        m_bodyExists = true;
        return;
    }
    if (!m_bodyExists) {
        refuseFeatureInstance(featureInstance.getNodeHandle(), name, memberName,
                              "a negative feature made before any positive one has no body to "
                              "cut");
    }
}

// Always throws, so the checks that call it do not go on with the refused value. The place of the
// refused node follows on a second line of the message.
void refuseFeatureInstance(metaTreePtrT refused, const mzComStringC& featureName,
                           const mzComStringC& memberName, const mzComStringC& what) {
    throw errorC("Feature '" + featureName + "' of member '" + memberName + "': " + what + "\n" +
                 build3dSteps::currentModelPlace(refused));
}

// The NX root's construction with the catalogue's constant tables, its identity, the NX form of
// the representation name, the CAD name, the file extensions and the option manager.

#include "proxy/ScriptingRoot.h"

#include "proxy/OptionManager.h"

#include "proxies/cadConstantFactoryVBSC.h"

#include "vormlib/ugpart.h"

#include "runtime/com/mzIIDS.h"

#include <array>
#include <iterator>

namespace KivoCadProxies::UGNX {

namespace {

// One constant to fetch: the table selects the factory call, the name is its argument. Names
// repeat across tables (INVALID, UNKNOWN, CONTAINER), so only table and name together identify a
// row.
struct constantRowS {
    rootConstantTableE m_table;
    const char* m_name;
};

using T = rootConstantTableE;

// The 48 constants in the order they are fetched: table by table, each table in its order.
// clang-format off
constexpr constantRowS kConstantRows[] = {
    {T::AttributeClass, "CAD"},       {T::AttributeClass, "PLM"},
    {T::AttributeClass, "KIVO"},      {T::AttributeClass, "CUSTOM"},
    {T::AttributeClass, "PARAMETER"}, {T::AttributeClass, "DIMENSION"},
    {T::AttributeClass, "PROPERTY"},  {T::AttributeClass, "CONTAINER"},
    {T::AttributeClass, "SPECIAL"},   {T::AttributeClass, "FILEINFO"},
    {T::AttributeClass, "PHYSICAL"},  {T::AttributeClass, "FAMILY"},
    {T::AttributeType, "INVALID"},    {T::AttributeType, "UNKNOWN"},
    {T::AttributeType, "BOOL"},       {T::AttributeType, "SINT"},
    {T::AttributeType, "UINT"},       {T::AttributeType, "DOUBLE"},
    {T::AttributeType, "STRING"},     {T::AttributeType, "REFERENCE"},
    {T::AttributeType, "CONTAINER"},  {T::AttributeType, "DISPATCH"},
    {T::AttributeType, "VECTOR2D"},   {T::AttributeType, "VECTOR3D"},
    {T::ModelType, "INVALID"},        {T::ModelType, "UNKNOWN"},
    {T::ModelType, "PART"},           {T::ModelType, "ASSEMBLY"},
    {T::ModelType, "DRAWING"},
    {T::RepresentationType, "INVALID"},  {T::RepresentationType, "UNKNOWN"},
    {T::RepresentationType, "GENERIC"},  {T::RepresentationType, "FAMILYINSTANCE"},
    {T::RepresentationType, "PENDING"},  {T::RepresentationType, "SOLID"},
    {T::RepresentationType, "SECTION"},  {T::RepresentationType, "LEVELOFDETAIL"},
    {T::RepresentationType, "STATIC"},   {T::RepresentationType, "DYNAMIC"},
    {T::RepresentationType, "EXPLOSION"},
    {T::FeatureStatus, "INVALID"},       {T::FeatureStatus, "UNKNOWN"},
    {T::FeatureStatus, "REGENERATED"},   {T::FeatureStatus, "UNREGENERATED"},
    {T::FeatureStatus, "FAILED"},        {T::FeatureStatus, "INCOMPLETE"},
    {T::FeatureStatus, "SUPPRESSED"},    {T::FeatureStatus, "HIDDEN"},
};
// clang-format on
constexpr size_t kConstantCount = std::size(kConstantRows);
// 12 attribute classes, 12 attribute types, 5 model types, 11 representation types and 8 feature
// states make 48; a row added or dropped by mistake stops the build here.
static_assert(kConstantCount == 48, "the catalogue's five constant tables hold 48 names");

// The values, one per row; zero until the first root is made.
std::array<int32_t, kConstantCount>& constantValues() {
    // Made at first use, so constant() can be asked before a root exists and then reads zeros. The
    // array is shared by all roots, and its index is the row index of kConstantRows.
    static std::array<int32_t, kConstantCount> values{};
    return values;
}

int32_t fetchConstant(cadConstantFactoryC& factory, const constantRowS& row) {
    const mzComStringC name(row.m_name);
    // No default label, so a compiler that checks enum switches can report a table added without
    // its call.
    switch (row.m_table) {
    case T::AttributeClass:
        return factory.GetAttributeClassConstant(name);
    case T::AttributeType:
        return factory.GetAttributeTypeConstant(name);
    case T::ModelType:
        return factory.GetModelTypeConstant(name);
    case T::RepresentationType:
        return factory.GetRepresentationTypeConstant(name);
    case T::FeatureStatus:
        return factory.GetFeatureStatusConstant(name);
    }
    return 0; // unreachable: every table is named above
}

const mzIIDS& rootIdentity() {
    static const mzIIDS identity("ScriptingRoot");
    return identity;
}

// The numbers come from the catalogue, so this has a meaning only after a root's construction has
// fetched them; the hooks below run on a constructed root.
bool isPartOrAssembly(int32_t modelType) {
    return modelType == ScriptingRoot::constant(T::ModelType, "PART") ||
           modelType == ScriptingRoot::constant(T::ModelType, "ASSEMBLY");
}

mzComStringC fileExtensionOf(int32_t modelType) {
    // Tested before the model type: under Teamcenter every type gets an empty extension, and an
    // unsupported one does not fail.
    if (isTCActive() != 0) {
        return mzComStringC();
    }
    if (isPartOrAssembly(modelType)) {
        return mzComStringC(u"PRT");
    }
    // Outside Teamcenter a drawing, for example, ends here; onHasFileExtension lets a caller ask
    // first.
    throw cadExceptionC(mzComStringC(u"Unsupported Model Type"));
}

} // namespace

// Every construction fetches the whole set again and overwrites the shared values. When a fetch
// throws, the rows before it keep their new values, the rest their earlier ones, and no root comes
// into being.
ScriptingRoot::ScriptingRoot() {
    const ProxyPtrT<cadConstantFactoryC> factory(new cadConstantFactoryVBSC);
    for (size_t i = 0; i < kConstantCount; ++i) {
        constantValues()[i] = fetchConstant(*factory, kConstantRows[i]);
    }
}

// A linear search over the rows. The answer 0 does not tell an unknown name from a constant whose
// fetched value is 0.
int32_t ScriptingRoot::constant(rootConstantTableE table, std::string_view name) {
    for (size_t i = 0; i < kConstantCount; ++i) {
        if (kConstantRows[i].m_table == table && name == kConstantRows[i].m_name) {
            return constantValues()[i];
        }
    }
    return 0;
}

uint32_t ScriptingRoot::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == rootIdentity()) {
        // The cell receives the object through its dispatch interface, whichever identity was
        // asked for here.
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadScriptingRootC::QueryInterface(iid, out);
}

// The second qualifier stands before the first. With base "A", first "B" and second "C" the
// results are "A|C|<B>" for both, "A<B>" for the first only and "A|C|" for the second only.
mzComStringC ScriptingRoot::CreateRepresentationName(mzComStringC baseName,
                                                     mzComStringC firstQualifier,
                                                     mzComStringC secondQualifier) {
    const bool hasFirst = !firstQualifier.isEmpty();
    const bool hasSecond = !secondQualifier.isEmpty();
    if (hasFirst && hasSecond) {
        return baseName + "|" + secondQualifier + "|<" + firstQualifier + ">";
    }
    if (hasFirst) {
        return baseName + "<" + firstQualifier + ">";
    }
    if (hasSecond) {
        return baseName + "|" + secondQualifier + "|";
    }
    return baseName;
}

// Asks for the current manager and never creates one, so the answer is null until
// createOptionManager has run and again after releaseOptionManager.
ProxyPtrT<cadOptionManagerC> ScriptingRoot::onGetOptionManager() {
    return KV_TRACED_HOOK("onGetOptionManager()",
                          ProxyPtrT<cadOptionManagerC>(currentOptionManager()));
}

mzComStringC ScriptingRoot::onGetCadName() {
    return KV_TRACED_HOOK("onGetCadName()", mzComStringC(u"ugnx"));
}

// Depends on the model type alone: a part answers true under Teamcenter too, where
// onGetFileExtension gives an empty text.
bool ScriptingRoot::onHasFileExtension(int32_t modelType) {
    return KV_TRACED_HOOK("onHasFileExtension(modelType)", isPartOrAssembly(modelType));
}

mzComStringC ScriptingRoot::onGetFileExtension(int32_t modelType) {
    return KV_TRACED_HOOK("onGetFileExtension(modelType)", fileExtensionOf(modelType));
}

} // namespace KivoCadProxies::UGNX

// The parametric primitives' test fixture (see parametricFixture.h).
#include "parametricFixture.h"

#include "familyQueries.h"

#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "metaTestSupport.h"

namespace parametricTest {

namespace {

using NXOpen::PartFamily::FamilyAttribute;
using NXOpen::PartFamily::InstanceDefinition;
using NXOpen::PartFamily::MemberIdentifier;

} // namespace

// Walks the members once and fills one stream per section, because the sections of a PDOC are
// separate lists that refer to each other by zero-based position. The counter use runs on across
// all members, so instance n owns vector n and location n. With two members that both use Body and
// Hole, the instances are 0 to 3: the second member lists "2 3", Body lists "0 2" and Hole lists
// "1 3". The result is the text that load parses.
std::string documentText(const std::vector<memberS>& members) {
    std::vector<std::string> featureNames;
    std::map<std::string, std::string> featureTypes;
    std::map<std::string, std::vector<int>> featureUses;
    std::vector<std::string> types;
    std::ostringstream instances, uses, vectors, locations, memberNodes;
    int use = 0;
    for (const memberS& member : members) {
        memberNodes << "PPARTI(NAME(\"" << member.name << "\") PMODELREF(0) PFEATIREFS(";
        for (const featureUseS& feature : member.features) {
            // The first use of a name fixes the type its PFEAT gets, since emplace leaves an
            // existing entry alone. A later use with another type still writes its own type into
            // its vector and adds a descriptor for it.
            if (featureTypes.emplace(feature.name, feature.type).second) {
                featureNames.push_back(feature.name);
            }
            if (std::find(types.begin(), types.end(), feature.type) == types.end()) {
                types.push_back(feature.type);
            }
            featureUses[feature.name].push_back(use);
            memberNodes << use << " ";
            // The name was added at its first use at the latest, so the search finds it and the
            // position is a valid index into PFEATS.
            const auto position =
                std::find(featureNames.begin(), featureNames.end(), feature.name) -
                featureNames.begin();
            uses << "PFEATI(";
            // Leaving the reference out breaks the link in one direction only: the feature's own
            // PFEATIREFS still lists this use, because featureUses was filled above.
            if (!feature.withoutFeatureReference) {
                uses << "PFEATUREREF(" << position << ") ";
            }
            uses << "PFEATUREVECTORREF(" << use << ") PLOCATIONREF(" << use << ")) ";
            vectors << "PFEATVEC(TYPE(\"" << feature.type << "\") PDELS(" << feature.doubles
                    << ") PLELS(" << feature.negative << ")) ";
            locations << "PLOC(TYPE(" << feature.locationType << ") PLOCVALS("
                      << feature.locationValues << ")) ";
            ++use;
        }
        memberNodes << ")) ";
    }
    std::ostringstream features, descriptors;
    // Goes by featureNames and not by the map, which would sort by name. PFEATS must keep the
    // first-use order, or the PFEATUREREF positions written above would point at the wrong
    // features.
    for (const std::string& name : featureNames) {
        features << "PFEAT(NAME(\"" << name << "\") TYPE(\"" << featureTypes[name]
                 << "\") PFEATIREFS(";
        for (int i : featureUses[name]) {
            features << i << " ";
        }
        features << ")) ";
    }
    for (const std::string& type : types) {
        descriptors << "PFEATVECDESC(TYPE(\"" << type << "\") PFEATELDESCSL(\"Negative\")) ";
    }
    std::ostringstream text;
    text << "PDOC(PDOCPREFS(UNITBASE(1.0) ROOTMODEL(\"Model\"))"
         << " PMODELS(PPART(NAME(\"Model\")))"
         << " PMODELIS(" << memberNodes.str() << ")"
         << " PFEATS(" << features.str() << ")"
         << " PFEATIS(" << uses.str() << ")"
         << " PFEATVECS(" << vectors.str() << ")"
         << " PFEATVECDESCS(" << descriptors.str() << ")"
         << " PLOCS(" << locations.str() << "))";
    return text.str();
}

void parametricTestC::SetUp() {
    vormlibTestC::SetUp();
    freshPart("primitives.prt");
}

void parametricTestC::TearDown() {
    // Undoes SetUp in reverse: the manager and the tree are let go while the base fixture is still
    // up.
    m_manager.reset();
    m_tree = metaObjectC();
    vormlibTestC::TearDown();
}

// Makes the family at once, so that load can add rows to it. GoogleTest creates a new fixture
// object for each test, so the part from SetUp has the number 1 and the next one the number 2.
void parametricTestC::freshPart(const std::string& name) {
    // Drops the former part's manager before m_part changes, so the two members never refer to
    // different parts. If the assertion below fails, the manager stays null.
    m_manager.reset();
    // The running number keeps the names apart when a test asks for the same name twice. A failed
    // ASSERT leaves only this function; the calling test goes on.
    m_part = dynamic_cast<NXOpen::Part*>(newPart(std::to_string(++m_partCount) + "_" + name));
    ASSERT_NE(m_part, nullptr);
    NXOpen::Session::GetSession()->Parts()->SetWork(m_part);
    m_manager.reset(m_part->NewPartFamilyTemplateManager());
    m_manager->CreatePartFamily();
    m_manager->EditPartFamily();
}

// Takes the same steps as freshPart but stops before the family is made, for tests whose code
// under test makes it.
void parametricTestC::plainPart(const std::string& name) {
    m_manager.reset();
    m_part = dynamic_cast<NXOpen::Part*>(newPart(std::to_string(++m_partCount) + "_" + name));
    ASSERT_NE(m_part, nullptr);
    NXOpen::Session::GetSession()->Parts()->SetWork(m_part);
    m_manager.reset(m_part->NewPartFamilyTemplateManager());
}

// Replaces the tree behind document(), so member() and buildAll() read this text from now on. The
// family gets no rows here, unlike in load.
m3dParamDocumentC parametricTestC::loadText(const std::string& text) {
    m_tree = metaTestSupport::parsed(text);
    return document();
}

m3dParamDocumentC parametricTestC::load(const std::vector<memberS>& members) {
    m_tree = metaTestSupport::parsed(documentText(members));
    std::vector<FamilyAttribute*> keys = {m_manager->GetPartFamilyAttribute(7, "OS_PART_NAME"),
                                          m_manager->GetPartFamilyAttribute(7, "DB_PART_NO")};
    // Null for the first row, which has no predecessor. After that it holds the row read back
    // through its identifier once the family is saved, as row itself ends with each pass of the
    // loop.
    std::unique_ptr<InstanceDefinition> previous;
    for (const memberS& member : members) {
        std::unique_ptr<MemberIdentifier> identifier(
            m_manager->CreateMemberIdentifier(keys, {member.name, member.name}, ""));
        std::unique_ptr<InstanceDefinition> row(
            m_manager->AddInstanceDefinitionUsingMemberIdentifier(identifier.get(), previous.get(),
                                                                  member.name));
        m_manager->SavePartFamily();
        previous.reset(m_manager->GetInstanceDefinitionUsingMemberIdentifier(identifier.get()));
    }
    // For an empty member list this is the only save, as the loop does not run.
    m_manager->SavePartFamily();
    return document();
}

// Needs a document in m_tree, so load or loadText comes first. The builder also gets the manager,
// and the key rows it can find there are the ones load added.
void parametricTestC::buildAll() {
    m3dParamDocumentC doc = document();
    for (int32_t i = 0; i < doc.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = doc.getModelInstance(i);
        createFeaturesOfModelInstance(createFeatureByTypeMap(), instance, m_part, m_manager.get());
    }
}

void parametricTestC::build(const std::vector<memberS>& members) {
    load(members);
    buildAll();
}

std::string parametricTestC::expression(const std::string& name) const {
    for (NXOpen::Expression* e : m_part->Expressions()->ToArray()) {
        if (e->Name().str() == name) {
            return e->RightHandSide().str();
        }
    }
    return "<none>";
}

std::vector<std::string> parametricTestC::expressionsStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (NXOpen::Expression* e : m_part->Expressions()->ToArray()) {
        // With start position 0, rfind can match only at the beginning: "Body_" finds "Body_D" but
        // not "MyBody_D". An empty prefix matches every expression.
        if (e->Name().str().rfind(prefix, 0) == 0) {
            names.push_back(e->Name().str());
        }
    }
    return names;
}

std::vector<std::string> parametricTestC::columns() const {
    std::vector<std::string> names;
    std::vector<FamilyAttribute*> chosen = m_manager->GetChosenAttributes();
    // The two key columns come first and are skipped. With fewer than two chosen attributes the
    // loop does not run and the answer is empty.
    for (size_t i = 2; i < chosen.size(); ++i) {
        names.push_back(chosen[i]->Name().str());
    }
    return names;
}

std::string parametricTestC::cell(const std::string& member, int type,
                                  const std::string& column) const {
    return familyCell(m_manager.get(), member, type, column);
}

// An unknown member fails here and nothing is applied, but the calling test goes on and would then
// measure the model as it was before.
void parametricTestC::apply(const std::string& member) {
    std::unique_ptr<InstanceDefinition> row(m_manager->GetInstanceDefinition(member));
    ASSERT_TRUE(row) << member;
    m_manager->SaveFamilyAndApplyValues(row.get());
}

double parametricTestC::solidVolume() const {
    return solidVolumeOf(m_part->Tag());
}

int32_t parametricTestC::featureCount() const {
    return static_cast<int32_t>(m_part->Features()->GetFeatures().size());
}

// Counts exact matches, so two features of the same name give 2 and an unused name gives 0.
int32_t parametricTestC::featuresNamed(const std::string& name) const {
    int32_t count = 0;
    for (NXOpen::Features::Feature* feature : m_part->Features()->GetFeatures()) {
        count += feature->Name().str() == name ? 1 : 0;
    }
    return count;
}

int32_t parametricTestC::expressionCount() const {
    return static_cast<int32_t>(m_part->Expressions()->ToArray().size());
}

} // namespace parametricTest

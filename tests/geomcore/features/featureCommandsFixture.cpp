// The feature commands' test fixture (see featureCommandsFixture.h).
#include "featureCommandsFixture.h"

#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "model/meta/metaTreeApi.h"

#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <cctype>

#include "metaTestSupport.h"

namespace featureTest {

namespace {

// std::to_string writes six fixed decimals, so 15.5 becomes "15.500000" and anything finer is
// rounded off. Coordinates that need more digits must be formatted another way.
std::string number(double value) {
    std::string text = std::to_string(value);
    return text;
}

std::string point(double x, double y) {
    return "POINT(" + number(x) + " " + number(y) + ")";
}

} // namespace

// The four lines run head to tail: (x0, y0), (x1, y0), (x1, y1), (x0, y1) and back. Each corner is
// formatted twice from the same values, so neighbouring ends agree to the last digit and the loop
// closes.
std::string rectangleLoop(double x0, double y0, double x1, double y1) {
    return "LOOP(LINE(" + point(x0, y0) + " " + point(x1, y0) + ") LINE(" + point(x1, y0) + " " +
           point(x1, y1) + ") LINE(" + point(x1, y1) + " " + point(x0, y1) + ") LINE(" +
           point(x0, y1) + " " + point(x0, y0) + "))";
}

std::string circleLoop(double x, double y, double radius) {
    return "LOOP(CIRCLE(" + point(x, y) + " RAD(" + number(radius) + ")))";
}

std::string placementAt(double x, double y, double z) {
    // The position fills the first three numbers of the fourth group; the three groups before it
    // are the axes.
    return "MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + number(x) + " " + number(y) + " " + number(z) + " 1)";
}

std::string setting(const std::string& key, const std::string& value) {
    // The catalogue writes keys in upper case; lookups upper-case the name they are given.
    std::string upper = key;
    for (char& c : upper) {
        // The cast to unsigned char matters because std::toupper is undefined for a negative char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "CREAOPTSET(KEY(\"" + upper + "\") VAL(\"" + value + "\"))";
}

std::string partNamed(const std::string& name, const std::string& items) {
    return "PART(NAME(\"" + name + "\") ITEMS(" + items + "))";
}

std::string partWithSettings(const std::string& items, const std::string& settings) {
    return "PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(" + settings + ")) ITEMS(" + items + "))";
}

std::string sketch(const std::string& name, const std::string& body) {
    return "SKETCH(NAME(\"" + name + "\") " + body + ")";
}

std::string extrudedBlock(int width, int depth, int height) {
    return sketch("sb", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, width, depth)) +
           " BASE(NAME(\"block\") TYP(EXTRUDE) USED(\"sb\") PARAM(" + std::to_string(height) +
           " 0 0))";
}

void featureCommandsTestC::preparePart(const std::string& partText) {
    // The old part object was built over a node of the old tree, so it goes before the tree is
    // replaced.
    m_part.reset();
    m_tree = metaTestSupport::parsed(partText);
    m_part = std::make_unique<ugPartC>(metaObjectC(m_tree.getNodeHandle(), 0), -1);
    // The work part's tag is taken once, here: a test that wants a fresh part must call freshPart
    // before preparePart or build.
    m_part->ugActivePart = current();
}

void featureCommandsTestC::freshPart(const std::string& name) {
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(UF_PART_set_display_part(newPart(name)->Tag()), 0);
}

tag_t featureCommandsTestC::current() {
    return UF_ASSEM_ask_work_part();
}

void featureCommandsTestC::build(const std::string& partText) {
    preparePart(partText);
    runItems();
}

metaTreePtrT featureCommandsTestC::itemsNode() {
    return m_tree.childByKey(metaTestSupport::text("ITEMS"));
}

void featureCommandsTestC::runItems() {
    runNode(itemsNode());
}

// Needs preparePart first, as the part object is passed on as build data. Each call makes its own
// reader, so no registered command carries over from one node to the next.
void featureCommandsTestC::runNode(metaTreePtrT node) {
    ugReader3dC reader;
    for (metaComC* command : m_extraCommands) {
        reader.addCommand(command);
    }
    // The reader now owns these commands. Clearing the list keeps a later call from registering
    // the same pointers again, so extras serve one run only, even when a test runs its items node
    // by node.
    m_extraCommands.clear();
    registerBuild3dCommands(reader);
    reader.exeNode(node, m_part.get(), 0);
}

std::vector<nxstandin::inspect::bodyInfoC> featureCommandsTestC::bodies() const {
    return nxstandin::inspect::bodies(current());
}

// Sums body by body: four touching cubes of 125 give 500 whether or not they were united, so check
// the body count separately.
double featureCommandsTestC::totalVolume() const {
    double volume = 0.0;
    for (const nxstandin::inspect::bodyInfoC& body : bodies()) {
        volume += body.volume;
    }
    return volume;
}

std::vector<nxstandin::inspect::featureInfoC>
featureCommandsTestC::featuresOfType(const std::string& type) const {
    std::vector<nxstandin::inspect::featureInfoC> found;
    for (const nxstandin::inspect::featureInfoC& feature :
         nxstandin::inspect::features(current())) {
        // The match is exact. "EXTRUDE" finds a BASE and a CUT alike, so a block with one hole
        // gives two.
        if (feature.type == type) {
            found.push_back(feature);
        }
    }
    return found;
}

std::vector<tag_t> featureCommandsTestC::objectsOfType(int type) const {
    std::vector<tag_t> objects;
    tag_t object = NULL_TAG;
    // The cycle starts from NULL_TAG, continues from the tag it last returned and ends with
    // NULL_TAG. An error code also ends the loop, leaving the objects found so far.
    while (UF_OBJ_cycle_objs_in_part(current(), type, &object) == 0 && object != NULL_TAG) {
        objects.push_back(object);
    }
    return objects;
}

int featureCommandsTestC::booleanOf(tag_t feature) {
    // Stays -1, which is none of the boolean signs, if the call fails without writing a result.
    int boolean = -1;
    EXPECT_EQ(UF_MODL_ask_feature_boolean(feature, &boolean), 0);
    return boolean;
}

// The first tag is the feature itself; thread annotations follow it, so a cut with two threads has
// three tags.
tagEntryS featureCommandsTestC::featureRecord(const std::string& name) const {
    tagEntryS entry;
    (void)m_part->findFeatureTags(metaTestSupport::text(name), entry);
    return entry;
}

tagEntryS featureCommandsTestC::sketchRecord(const std::string& name) const {
    tagEntryS entry;
    (void)m_part->findSketchTags(metaTestSupport::text(name), entry);
    return entry;
}

NXOpen::Sketch* featureCommandsTestC::recordedSketch(const std::string& name) const {
    const tagEntryS entry = sketchRecord(name);
    if (entry.tags.count() == 0) {
        return nullptr;
    }
    // The cast also gives null when the recorded tag is not a sketch, so null alone does not prove
    // that the record is missing.
    return dynamic_cast<NXOpen::Sketch*>(NXOpen::NXObjectManager::Get(entry.tags.at(0)));
}

} // namespace featureTest

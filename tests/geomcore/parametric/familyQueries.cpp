// The parametric tests' shared queries and documents (see familyQueries.h).
#include "familyQueries.h"

#include "geomcore/parametric/buildparametricfeatures.h"

#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <memory>

#include "paramFixtures.h"

namespace parametricTest {

// Reads results back from a part and its family as plain numbers and text, and supplies the pin
// family document with the rows expected from it. The volume sums solid bodies only, so a sheet
// body adds nothing and a part without solids gives 0. Lookups that find nothing return a marker
// in angle brackets instead of failing, so a comparison prints what was absent. The row check
// combines the feature column names with the cell lookup.
double solidVolumeOf(tag_t part) {
    double volume = 0.0;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part)) {
        auto* object = dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(body.tag));
        if (object != nullptr && object->IsSolidBody()) {
            volume += body.volume;
        }
    }
    return volume;
}

std::string familyCell(NXOpen::PartFamily::TemplateManager* manager, const std::string& member,
                       int type, const std::string& column) {
    // The column is looked up before the row, so when both are absent the answer is "<no column>".
    NXOpen::PartFamily::FamilyAttribute* attribute = manager->GetPartFamilyAttribute(type, column);
    if (attribute == nullptr) {
        return "<no column>";
    }
    std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
        manager->GetInstanceDefinition(member));
    if (!row) {
        return "<no row>";
    }
    return row->GetValueOfAttribute(attribute).str();
}

std::string pinFamilyDocument(const std::string& preferences, const std::string& more) {
    std::string text = paramFixtures::kPinFamily;
    // This must match the fixture document character for character. If that text changes, find
    // returns npos and replace throws std::out_of_range, so the old preferences cannot stay in
    // unnoticed.
    const std::string shipped =
        R"(PDOCPREFS(UNITBASE(1.0) ROOTMODEL("Pin") SELECTEDINSTANCE("Pin-10-20")))";
    text.replace(text.find(shipped), shipped.size(), "PDOCPREFS(" + preferences + ")");
    // The descriptor whose integer element "Negative" makes the hole subtract.
    const std::string descriptor = R"( PFEATVECDESCS(PFEATVECDESC(TYPE("Cylinder")
    PFEATELDESCSD(PFEATVECDDESC(NAME("Radius") SCALEINV(0)) PFEATVECDDESC(NAME("Height") SCALEINV(0)))
    PFEATELDESCSL("Negative"))) )";
    // Inserted before the last character, which has to be the root's closing bracket; a line break
    // at the end of the fixture text would put the additions outside the root.
    text.insert(text.size() - 1, descriptor + more);
    return text;
}

// The volumes follow from the diameters and heights: pi * (25 - 4) * 20 = 420 pi, pi * 21 * 30 =
// 630 pi, and without the hole pi * 64 * 40 = 2560 pi. The order is that of the family's rows,
// which the tests address by index.
const pinRowS kPinRows[3] = {
    {"Pin-10-20", "10.00000000000000", "20.00000000000000", "YES", "4.00000000000000",
     "20.00000000000000", 420 * kPi},
    {"Pin-10-30", "10.00000000000000", "30.00000000000000", "YES", "4.00000000000000",
     "30.00000000000000", 630 * kPi},
    {"Pin-16-40", "16.00000000000000", "40.00000000000000", "NO", "4.00000000000000",
     "30.00000000000000", 2560 * kPi},
};

std::string featureColumn(NXOpen::Part* part, const char* name) {
    NXOpen::Features::Feature* feature = findFeatureByName(mzComStringC(name), part);
    // With timestamp 2 the feature "Hole" gives "Hole(2)". The marker for an absent feature
    // matches no column, so the lookup that follows reports it.
    return feature != nullptr ? std::string(name) + "(" + std::to_string(feature->Timestamp()) + ")"
                              : std::string("<no feature ") + name + ">";
}

void expectPinRowCells(NXOpen::PartFamily::TemplateManager* manager, NXOpen::Part* part,
                       const pinRowS& row) {
    // The names are resolved from the part on each call, since the timestamps in them belong to
    // this part.
    const std::string body = featureColumn(part, "Body");
    const std::string hole = featureColumn(part, "Hole");
    EXPECT_EQ(familyCell(manager, row.name, 7, "OS_PART_NAME"), row.name);
    EXPECT_EQ(familyCell(manager, row.name, 7, "DB_PART_NO"), row.name);
    EXPECT_EQ(familyCell(manager, row.name, 12, body), "YES");
    EXPECT_EQ(familyCell(manager, row.name, 9, "Body_D"), row.bodyD);
    EXPECT_EQ(familyCell(manager, row.name, 9, "Body_H"), row.bodyH);
    EXPECT_EQ(familyCell(manager, row.name, 12, hole), row.hole);
    EXPECT_EQ(familyCell(manager, row.name, 9, "Hole_D"), row.holeD);
    EXPECT_EQ(familyCell(manager, row.name, 9, "Hole_H"), row.holeH);
    const std::string zero = "0.00000000000000";
    EXPECT_EQ(familyCell(manager, row.name, 9, "Hole_OFF"),
              "Point(" + zero + "," + zero + "," + zero + ")");
}

} // namespace parametricTest

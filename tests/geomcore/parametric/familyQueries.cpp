// The parametric tests' shared queries and documents (see familyQueries.h).
#include "familyQueries.h"

#include "NXOpen/Body.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestQueries.h"

#include <memory>

namespace parametricTest {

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
    return R"(PDOC(
  PDOCPREFS()" +
           preferences + R"()
  PMODELS(PPART(NAME("Pin") PMODELIREFS(0 1 2) PFEATREFS(0 1) PATTRREFS(0 1)))
  PMODELIS(
    PPARTI(NAME("Pin-10-20") PMODELREF(0) PATTRIREFS(0 1) PFEATIREFS(0 3))
    PPARTI(NAME("Pin-10-30") PMODELREF(0) PATTRIREFS(2 3) PFEATIREFS(1 4))
    PPARTI(NAME("Pin-16-40") PMODELREF(0) PATTRIREFS(4 5) PFEATIREFS(2)))
  PATTRS(PATTR(NAME("MIDENT") TYPE(0) PATTRIREFS(0 2 4))
         PATTR(NAME("LENGTH") TYPE(1) PATTRIREFS(1 3 5)))
  PATTRIS(PATTRI(PATTRIBUTEREF(0) VALUE("P-1020")) PATTRI(PATTRIBUTEREF(1) VALUE("20"))
          PATTRI(PATTRIBUTEREF(0) VALUE("P-1030")) PATTRI(PATTRIBUTEREF(1) VALUE("30"))
          PATTRI(PATTRIBUTEREF(0) VALUE("P-1640")) PATTRI(PATTRIBUTEREF(1) VALUE("40")))
  PFEATS(PFEAT(NAME("Body") TYPE("Cylinder") PFEATIREFS(0 1 2))
         PFEAT(NAME("Hole") TYPE("Cylinder") PFEATIREFS(3 4)))
  PFEATIS(PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(0) PLOCATIONREF(0))
          PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(1) PLOCATIONREF(0))
          PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(2) PLOCATIONREF(0))
          PFEATI(PFEATUREREF(1) PFEATUREVECTORREF(3) PLOCATIONREF(0))
          PFEATI(PFEATUREREF(1) PFEATUREVECTORREF(4) PLOCATIONREF(0)))
  PFEATVECS(PFEATVEC(TYPE("Cylinder") PDELS(5 20) PLELS(0))
            PFEATVEC(TYPE("Cylinder") PDELS(5 30) PLELS(0))
            PFEATVEC(TYPE("Cylinder") PDELS(8 40) PLELS(0))
            PFEATVEC(TYPE("Cylinder") PDELS(2 20) PLELS(1))
            PFEATVEC(TYPE("Cylinder") PDELS(2 30) PLELS(1)))
  PFEATVECDESCS(PFEATVECDESC(TYPE("Cylinder")
    PFEATELDESCSD(PFEATVECDDESC(NAME("Radius") SCALEINV(0)) PFEATVECDDESC(NAME("Height") SCALEINV(0)))
    PFEATELDESCSL("Negative")))
  PLOCS(PLOC(TYPE(2) PLOCVALS(0 0 0)))
  )" + more +
           ")";
}

} // namespace parametricTest

// The fixture of the parametric primitives' tests: a fresh NX session with a metric part (the NX
// utility library's fixture), a part family on it with one key row per member as the
// part-family builder makes them, and parametric documents written as small PDOC trees from a
// list of members and their feature instances.
#pragma once

#include "geomcore/parametric/buildparametricfeatures.h"

#include "model/meta/metaObjectC.h"
#include "model/param/m3dParamDocumentC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartFamily/TemplateManager.h"

#include <memory>
#include <string>
#include <vector>

#include "familyQueries.h"
#include "vormlibFixture.h"

namespace parametricTest {

// 0 as the expected texts write numbers (14 decimals).
inline const std::string kZero = "0.00000000000000";

// One feature instance: its feature's NAME and TYPE, the double elements, the negative flag and
// the location (TYPE and values).
struct featureUseS {
    std::string name;
    std::string type;
    std::string doubles;
    int negative = 0;
    int locationType = 2;
    std::string locationValues = "0 0 0";
    bool withoutFeatureReference = false; // the instance has no PFEATUREREF
};

struct memberS {
    std::string name;
    std::vector<featureUseS> features;
};

// The PDOC text: one part model, the members in order, one feature per NAME (first use order),
// one vector and one location per feature instance, a descriptor with the integer element
// "Negative" per TYPE.
std::string documentText(const std::vector<memberS>& members);

class parametricTestC : public vormlibTest::vormlibTestC {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new part (the display and work part from now on) with an empty family.
    void freshPart(const std::string& name);
    // A new part (the display and work part from now on) that is no family template; the
    // fixture's manager reads the family made on it later.
    void plainPart(const std::string& name);
    // Parses the document text; nothing else.
    m3dParamDocumentC loadText(const std::string& text);
    // Parses the document, adds one key row per member (rows of the builder: keys = the name
    // twice, each made after the previous one) and answers the document.
    m3dParamDocumentC load(const std::vector<memberS>& members);
    m3dParamDocumentC document() const { return m3dParamDocumentC(m_tree.getNodeHandle(), 0); }
    // createFeaturesOfModelInstance of every member in order.
    void buildAll();
    // load, then buildAll.
    void build(const std::vector<memberS>& members);
    m3dParamModelInstanceC member(int32_t index) { return document().getModelInstance(index); }

    NXOpen::Part* part() const { return m_part; }
    NXOpen::PartFamily::TemplateManager* manager() const { return m_manager.get(); }

    // The right-hand side of the part's expression; "<none>" when it has none.
    std::string expression(const std::string& name) const;
    // The names of the part's expressions that start with the prefix, in creation order.
    std::vector<std::string> expressionsStartingWith(const std::string& prefix) const;
    // The chosen columns' names after the two keys.
    std::vector<std::string> columns() const;
    // The member's cell in the column of that type and name; "<no column>" / "<no row>".
    std::string cell(const std::string& member, int type, const std::string& column) const;
    // Applies the member's row (expressions, suppression) and regenerates.
    void apply(const std::string& member);
    // The summed volume of the part's solid bodies.
    double solidVolume() const;
    int32_t featureCount() const;
    int32_t featuresNamed(const std::string& name) const;
    int32_t expressionCount() const;

private:
    NXOpen::Part* m_part = nullptr;
    std::unique_ptr<NXOpen::PartFamily::TemplateManager> m_manager;
    metaObjectC m_tree;
    int32_t m_partCount = 0;
};

} // namespace parametricTest

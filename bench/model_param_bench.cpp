// Walking a parametric document as the part-family builder does: for every model instance its
// name, its attribute instances (name, value, type) and its feature instances (feature, feature
// vector, location). Documents of the pin family's shape grown to n model instances with five
// feature instances each; the time per instance should not grow with n.

#include "model/param/m3dParamDocumentC.h"

#include "metaBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// n instances of one part model with two attributes (MIDENT, LENGTH) and two features; instance
// i names attribute instances 2i, 2i+1 and feature instances 5i .. 5i+4, each of which has a
// feature vector of its own and shares location 0.
std::string familyText(int32_t n) {
    std::string instances;
    std::string attributeInstances;
    std::string featureInstances;
    std::string vectors;
    for (int32_t i = 0; i < n; ++i) {
        const std::string id = std::to_string(i);
        instances += "PPARTI(NAME(\"Pin-" + id + "\") PMODELREF(0) PATTRIREFS(" +
                     std::to_string(2 * i) + " " + std::to_string(2 * i + 1) + ") PFEATIREFS(";
        for (int32_t f = 0; f < 5; ++f) {
            const std::string feature = std::to_string(5 * i + f);
            instances += feature + " ";
            featureInstances += "PFEATI(PFEATUREREF(" + std::to_string(f % 2) +
                                ") PFEATUREVECTORREF(" + feature + ") PLOCATIONREF(0)) ";
            vectors += "PFEATVEC(TYPE(\"Cylinder\") PDELS(5 " + id + ") PLELS(0)) ";
        }
        instances += ")) ";
        attributeInstances += "PATTRI(PATTRIBUTEREF(0) VALUE(\"P-" + id +
                              "\")) PATTRI(PATTRIBUTEREF(1) VALUE(\"" + id + "\")) ";
    }
    return "PDOC(PDOCPREFS(ROOTMODEL(\"Pin\")) PMODELS(PPART(NAME(\"Pin\"))) PMODELIS(" +
           instances +
           ") PATTRS(PATTR(NAME(\"MIDENT\") TYPE(0)) PATTR(NAME(\"LENGTH\") TYPE(1))) PATTRIS(" +
           attributeInstances +
           ") PFEATS(PFEAT(NAME(\"Body\") TYPE(\"Cylinder\")) PFEAT(NAME(\"Hole\") "
           "TYPE(\"Cylinder\"))) PFEATIS(" +
           featureInstances + ") PFEATVECS(" + vectors + ") PLOCS(PLOC(TYPE(2) PLOCVALS(0 0 0))))";
}

// What the builder reads of one model instance; the texts are summed up so nothing is dropped.
int64_t walkInstance(m3dParamModelInstanceC& instance) {
    int64_t seen = 0;
    mzComStringC name;
    seen += instance.getName(name).length();
    for (int32_t a = 0; a < instance.getAttributeInstanceRefCount(); ++a) {
        m3dParamAttributeInstanceC attribute = instance.getAttributeInstance(a);
        seen += attribute.getName().length() + attribute.getValue().length() + attribute.getType();
    }
    for (int32_t f = 0; f < instance.getFeatureInstanceRefCount(); ++f) {
        m3dParamFeatureInstanceC feature = instance.getFeatureInstance(f);
        m3dParamFeatureC definition = feature.getFeature();
        seen += definition.getName(name).length();
        seen += feature.getFeatureVector().hasNode() + feature.getLocation().hasNode();
    }
    return seen;
}

void BM_walkFamily(benchmark::State& state) {
    if (!metaBenchSupport::serviceIsBound()) {
        state.SkipWithError("the tree service cannot be bound");
        return;
    }
    const int32_t n = static_cast<int32_t>(state.range(0));
    metaObjectC tree = metaObjectC::loadFromString(metaBenchSupport::text(familyText(n)), 1, 0);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    if (document.getModelInstanceCount() != n) {
        state.SkipWithError(
            ("the document does not read: " + metaApi::lastError().message.toUtf8()).c_str());
        return;
    }
    for (auto _ : state) {
        int64_t seen = 0;
        for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
            m3dParamModelInstanceC instance = document.getModelInstance(i);
            seen += walkInstance(instance);
        }
        benchmark::DoNotOptimize(seen);
    }
    state.counters["perInstance"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(BM_walkFamily)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

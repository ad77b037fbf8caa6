// A list of features a builder takes (kept in the order they were added, each once).
#pragma once

#include <vector>

namespace NXOpen {
namespace Features {

class Feature;

class SelectFeatureList {
public:
    /* False when the feature is already in the list (or null). */
    bool Add(Feature* feature);
    bool Add(const std::vector<Feature*>& features);
    bool Remove(Feature* feature);
    int Size() const { return static_cast<int>(m_features.size()); }
    std::vector<Feature*> GetArray() const { return m_features; }
    bool Contains(Feature* feature) const;

private:
    std::vector<Feature*> m_features;
};

} // namespace Features
} // namespace NXOpen

// The catalogue's classification of a part being built: the "qtr" scheme of the classification
// text its part attributes carry, which steers ports, physical properties and mechatronics.
#pragma once

#include "model/doc/mDocClassifyInfoC.h"
#include "model/doc/mDocClassifyListC.h"
#include "model/m3d/m3dPartC.h"

/// The classification list read from the part's PARTATTR / CLASSIFICATIONINFO text and its
/// scheme named "qtr". It keeps the list alive, so the scheme's view stays valid for the
/// object's life; not copyable. Reading appends the parsed "DOCCLASSIFYLIST" (and PARTATTR when
/// missing) to the document in memory. A missing or unparsable text, or no "qtr" scheme, gives
/// a scheme without node. The build's thread only.
class partClassificationC {
public:
    explicit partClassificationC(m3dPartC& document);
    partClassificationC(const partClassificationC&) = delete;
    partClassificationC& operator=(const partClassificationC&) = delete;

    /// Whether the part has a "qtr" scheme.
    bool hasQtr() const { return m_qtr.hasNode() != 0; }
    /// The "qtr" scheme (a view without node when there is none).
    mDocClassifyInfoC& qtr() { return m_qtr; }

private:
    mDocClassifyListC m_list;
    mDocClassifyInfoC m_qtr;
};

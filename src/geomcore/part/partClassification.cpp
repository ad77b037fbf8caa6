// The "qtr" classification of a part document, read once per builder step.
#include "geomcore/part/partClassification.h"

#include "model/m3d/m3dPartAttrC.h"

partClassificationC::partClassificationC(m3dPartC& document)
    : m_list(document.getPartAttributes().getClassifyList()),
      m_qtr(m_list.getByName(mzComStringC("qtr"))) {}

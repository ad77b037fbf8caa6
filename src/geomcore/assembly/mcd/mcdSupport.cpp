// The shared pieces of the mechatronics builders (see mcdSupport.h).
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Update.h"

NXOpen::Part* mcdWorkPart() {
    return NXOpen::Session::GetSession()->Parts()->Work();
}

mcdSessionMarkC::mcdSessionMarkC(const mzComStringC& name)
    : m_mark(NXOpen::Session::GetSession()->SetUndoMark(NXOpen::Session::MarkVisibilityInvisible,
                                                        Str2NXStr(name))),
      m_name(name) {}

mcdSessionMarkC::~mcdSessionMarkC() {
    try {
        NXOpen::Session::GetSession()->DeleteUndoMark(m_mark, Str2NXStr(m_name));
    } catch (const NXOpen::NXException&) {
        // A mark NX no longer knows needs no deleting; a destructor must not throw.
    }
}

int mcdSessionMarkC::update() {
    return NXOpen::Session::GetSession()->UpdateManager()->DoUpdate(m_mark);
}

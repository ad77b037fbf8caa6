// The NX utility library's test fixture (see vormlibFixture.h).
#include "vormlibFixture.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"

#include <ostream>

namespace vormlibTest {

// The cast yields null when the tag's object is not a part, so a caller checks the result before
// using it.
NXOpen::BasePart* basePartOf(tag_t part) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
}

NXOpen::Part* partOf(tag_t part) {
    return dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(part));
}

NXOpen::Preferences::SessionPdm* pdmPreferences() {
    return NXOpen::Session::GetSession()->Preferences()->Pdm();
}

std::ostream& operator<<(std::ostream& out, const lineS& line) {
    return out << "{" << line.level << ", \"" << line.text << "\"}";
}

// The order matters: newPart builds its path through file(), which dereferences m_folder, so the
// folder comes first. m_part keeps the tag of work.prt even when a test later creates more parts.
// The mark is set last, which keeps lines logged during the setup out of capturedLines().
void vormlibTestC::SetUp() {
    nxstandin::testctl::resetSession();
    nxstandin::testctl::setClock("2026-12-15T02:30:00Z");
    m_folder = std::make_unique<testSupport::tempFolderC>();
    m_part = newPart("work.prt")->Tag();
    setThreshold(5000);
    markLog();
}

// The session is reset while the folder still exists, because the parts made by newPart have their
// paths in it.
void vormlibTestC::TearDown() {
    nxstandin::testctl::resetSession();
    m_folder.reset();
}

void vormlibTestC::setThreshold(int32_t level) {
    m_level.reset();
    m_level.emplace("quentar.codetrack", level);
}

std::vector<kivoCoreTestAccess::logLineS> vormlibTestC::capturedLines() const {
    std::vector<kivoCoreTestAccess::logLineS> all = m_log.lines();
    std::vector<kivoCoreTestAccess::logLineS> out;
    for (size_t i = m_mark; i < all.size(); ++i) {
        if (all[i].m_channel == "quentar.codetrack") {
            out.push_back(all[i]);
        }
    }
    return out;
}

std::vector<lineS> vormlibTestC::lines() const {
    std::vector<lineS> out;
    for (const kivoCoreTestAccess::logLineS& line : capturedLines()) {
        out.push_back({line.m_level, line.m_text});
    }
    return out;
}

NXOpen::BasePart* vormlibTestC::newPart(const std::string& name) {
    return NXOpen::Session::GetSession()->Parts()->NewBase(file(name),
                                                           NXOpen::BasePart::UnitsMillimeters);
}

} // namespace vormlibTest

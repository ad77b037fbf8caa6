// The JT export through NX's JT creator: the creator's settings and three levels of detail in
// the order NX takes them, written inside the part's work-part scope and rolled back to an undo
// mark on every path; and the file-name check the JT and Parasolid exports share.
#include "vormlib/ugexports.h"

#include "vormlib/exportTargetC.h"
#include "vormlib/internal/undoRollbackScopeC.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "buildercommon/nxText.h"

#include "link/messageDisplay.h"

#include "runtime/com/mzComPathC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PvtransManager.h"
#include "NXOpen/Session.h"

namespace {

// The levels of detail after the first: chordal, angular, simplify, advanced compression.
struct lodRowS {
    double chordal;
    double angular;
    double simplify;
    double compression;
};
// Row i belongs to level i + 1, so there may be at most kLevelCount - 1 rows; one more would index
// past the created levels.
constexpr lodRowS kLaterLevels[] = {
    {0.0035, 0.0, 0.4, 0.5},
    {0.01, 0.0, 0.1, 1.0},
};
constexpr int kLevelCount = 3;
constexpr int kLevelTessOption = 2;
// Starting values for all levels; the rows above then replace them from the second level on.
constexpr double kFirstChordal = 0.001;
constexpr double kFirstAngular = 20.0;

// Gives the log and the user the same text. It does not end the export; the callers return their
// failure themselves.
void refuse(const mzComStringC& message) {
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, message);
    (void)KivoCadComm::displayMessage(message);
}

mzComStringC configFile() {
    return mzComPathC(KivoCadSystem::resolveEnvironment(mzComStringC("$UGII_BASE_DIR")))
        .appended(mzComStringC("pvtrans"))
        .appended(mzComStringC("tessUG.config"))
        .toString();
}

// Works in two passes: first the levels are created and appended with the same starting values,
// then the later ones are changed through the kept pointers. The first ends with chordal 0.001 and
// angular 20, the second with 0.0035 and 0, the third with 0.01 and 0.
void addLevels(NXOpen::JtCreator* creator) {
    NXOpen::LodList* levels = creator->LodList();
    std::vector<NXOpen::LodSetting*> made;
    for (int i = 0; i < kLevelCount; ++i) {
        NXOpen::LodSetting* level = levels->NewLevel();
        level->SetTessOption(kLevelTessOption);
        level->SetChordal(kFirstChordal);
        level->SetAngular(kFirstAngular);
        levels->Append(level);
        made.push_back(level);
    }
    for (size_t i = 0; i < std::size(kLaterLevels); ++i) {
        // Skips the first level, which keeps its starting values and gets no simplify or
        // compression setting here.
        NXOpen::LodSetting* level = made[i + 1];
        level->SetChordal(kLaterLevels[i].chordal);
        level->SetAngular(kLaterLevels[i].angular);
        level->SetSimplify(kLaterLevels[i].simplify);
        level->SetAdvancedCompression(kLaterLevels[i].compression);
    }
}

// Configures a creator, commits it and destroys it. The setters run in a fixed order; the
// tessellation option is 2 while the configuration file is named and 1 from then on, so the two
// calls are not interchangeable.
void writeJt(const mzComStringC& outputFile) {
    NXOpen::JtCreator* creator = NXOpen::Session::GetSession()->PvtransManager()->CreateJtCreator();
    creator->SetAppendRefset(true);
    creator->SetAutolowLod(false);
    creator->SetJtfileStructure(1);
    creator->SetJtWrite(0);
    creator->SetOutputJtFile(Str2NXStr(outputFile));
    creator->SetMergeSolids(false);
    creator->SetPreciseGeom(true);
    creator->SetIncludePmi(3);
    creator->SetTessOption(2);
    creator->SetLighweightLabel("JT_Facet");
    creator->SetConfigFile(Str2NXStr(configFile()));
    creator->SetTessOption(1);
    addLevels(creator);
    // The creator has to be destroyed on failure too; the exception then passes on unchanged to
    // the caller.
    try {
        (void)creator->Commit();
    } catch (...) {
        creator->Destroy();
        throw;
    }
    creator->Destroy();
}

// Empty when no part is displayed.
mzComStringC displayPartPath() {
    const NXOpen::BasePart* display = NXOpen::Session::GetSession()->Parts()->BaseDisplay();
    return display != nullptr ? NXStr2Str(display->FullPath()) : mzComStringC();
}

int32_t savePartAsJTBody(tag_t partTag, const mzComStringC& fileName) {
    // The name is checked before NX is touched, so a refused export changes neither work part nor
    // undo marks.
    exportTargetC target(fileName);
    if (!checkExportTarget(target, fileName, "jt", "JT")) {
        return 0;
    }
    workPartSwitchC workPart(partTag);
    // Declared after the work-part switch and therefore destroyed before it: the mark goes while
    // the part is still the work part.
    undoRollbackScopeC mark;
    // Read before the export and kept for the failure message.
    const mzComStringC displayPath = displayPartPath();
    writeJt(target.temporaryName());
    // The part is restored before the target file is replaced, so the file's outcome has no
    // influence on the part.
    mark.rollBack();
    // Success is judged by whether the temporary file could take the target's place, not by the
    // creator's answer.
    if (target.replaceTarget()) {
        return 1;
    }
    refuse(mzComStringC("Failed to export jt file for part <") + displayPath + ">!");
    return 0;
}

} // namespace

// Stops at the first failed test, so the user sees one message. For "part.stp" with extension "jt"
// it reads "Invalid file name <part.stp>! Always use jt as extension for JT files!".
bool checkExportTarget(exportTargetC& target, const mzComStringC& fileName, const char* extension,
                       const char* formatName) {
    if (!target.hasExtension(extension)) {
        refuse(mzComStringC("Invalid file name <") + fileName + ">! Always use " + extension +
               " as extension for " + formatName + " files!");
        return false;
    }
    // Tested before the general file check, so that such a link gets its own message.
    if (target.isLinkOutOfFolder()) {
        refuse(mzComStringC("Invalid file name <") + fileName +
               ">! The name is a link that leads out of its folder.");
        return false;
    }
    if (!target.isWritableTarget()) {
        refuse(mzComStringC("Invalid file name <") + fileName +
               ">! A folder or a file that is no regular file cannot be replaced by an export.");
        return false;
    }
    return true;
}

// The work sits in savePartAsJTBody, so the tracing macro has a single expression to wrap.
int32_t savePartAsJT(const unsigned int& partTag, mzComStringC fileName) {
    return UG_PUBLIC_FUNCTION("savePartAsJT(partTag, fileName)",
                              savePartAsJTBody(partTag, fileName));
}

// Building a neutral part as the file conversion does (see partBuildSupport.h).
#include "partBuildSupport.h"

#include "geomcore/build3d.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"

#include "build3dFixture.h"
#include "metaTestSupport.h"

namespace partBuildTest {

namespace {

using metaTestSupport::text;

// Sets the pool on each document in the tree, not just the outermost, so the parts inside an
// assembly get the same target. It must run before build3d, which is handed the same tree.
void setPool(m3dDocumentC& document, const std::string& pool) {
    const pageMemC<metaTreePtrT> documents = document.collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        metaObjectC each(documents.at(i), 0);
        mDocumentCreationOptionsC options(each.childByKey(mDocumentCreationOptionsC::keyword()), 0);
        mDocumentCreationOptionSettingsC settings = options.getSettings();
        settings.getSetting(mzComStringC("PoolPath"), 1).setValue(text(pool));
    }
}

NXOpen::Part* reopen(const std::string& file) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    // The part must be closed first. Otherwise the caller might see the part still in memory
    // rather than what was really written to the file.
    parts->CloseAll(true);
    NXOpen::PartLoadStatus* status = nullptr;
    try {
        NXOpen::Part* part = parts->Open(text(file).toUtf8().c_str(), &status);
        // The load status belongs to the caller and has to be disposed of once the part is open.
        if (status != nullptr) {
            status->Dispose();
        }
        return part;
    } catch (...) {
        // A file that cannot be opened becomes null, so the test can report it with its own check
        // instead of ending in an exception.
        return nullptr;
    }
}

} // namespace

convertedPartS convertNeutralText(const std::string& neutralText, const std::string& pool,
                                  bool reopenPart) {
    // The tree must outlive the build: both the document and build3d work on its node handle.
    metaObjectC tree = build3dTest::parsedTree(neutralText);
    m3dDocumentC document(tree.getNodeHandle(), 0);
    if (!pool.empty()) {
        setPool(document, pool);
    }
    nxCreation3dS state = nxCreation3dS::createForLocal();
    state.input.applicationName = mzComStringC("vormnx");
    localData3dC data(state);
    convertedPartS result;
    try {
        result.answer = build3d(tree.getNodeHandle(), &data);
    } catch (...) {
        // The exception is noted and not passed on, and the answer keeps its 0. Tests of a refused
        // build can then still look at the error text, which is read below on either path.
        result.threw = true;
    }
    result.errorText = state.out.errorText.toUtf8();
    result.lastPartFileName = state.out.lastPartFileName.toUtf8();
    // Reopening closes every part in the session. A test that looks at loaded parts or at the work
    // part afterwards must therefore pass false.
    if (reopenPart && result.answer == 1) {
        result.reopened = reopen(result.lastPartFileName);
    }
    return result;
}

// Sums over all bodies, so a part without bodies gives 0 and an unwanted second body shows as too
// large a volume.
double solidVolume(tag_t part) {
    double volume = 0.0;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part)) {
        volume += body.volume;
    }
    return volume;
}

int faceCount(tag_t part) {
    int faces = 0;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part)) {
        faces += body.faceCount;
    }
    return faces;
}

} // namespace partBuildTest

// The ASSEMBLY and MATES commands' tests' fixture (see assemblyFixture.h).
#include "assemblyFixture.h"

#include "geomcore/build3d.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dDocumentC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_assem.h"
#include "uf_part.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace assemblyTest {

namespace fs = std::filesystem;

// Writes the matrix row by row with the translation in the last row, so (5, 5, 10) gives "1 0 0 0
// 0 1 0 0 0 0 1 0 5 5 10 1". The stream's default format keeps six significant digits, so
// coordinates that need more are rounded.
std::string translation(double x, double y, double z) {
    std::ostringstream text;
    text << "1 0 0 0 0 1 0 0 0 0 1 0 " << x << " " << y << " " << z << " 1";
    return text.str();
}

// Draws a closed 10 x 10 loop on the XY plane and extrudes it by 10. The mechatronics tests search
// this text for the exact spelling of the CP1 node and edit it there, so a changed space or order
// in that node breaks them.
std::string cubePart(const std::string& name, const std::string& file, const std::string& extra) {
    return "PART(NAME(\"" + name + "\") CREAOPTS(CREAOPTSETS(" +
           build3dTest::setting("FileName", file) + build3dTest::setting("REFSET1", "solid:MODEL") +
           ")) PARTPREFS(UNITBASE(1)) ITEMS("
           "PLANE(NAME(\"P1\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)) "
           "SKETCH(NAME(\"S1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) SKETCHON(PLANE(\"P1\")) "
           "LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) "
           "LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0)))) "
           "BASE(NAME(\"B1\") TYP(EXTRUDE) USED(\"S1\") PARAM(10.0 0.0 0.0))) "
           "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(" +
           translation(5, 5, 10) + "))) " + extra + ")";
}

// The trailing space lets callers join several members with a plain +.
std::string member(const std::string& name, const std::string& mat, const std::string& document,
                   const std::string& extra) {
    return "MEMBER(NAME(\"" + name + "\") MAT(" + mat + ") " + extra + " " + document + ") ";
}

std::string mate(const std::string& kind, const std::string& first, const std::string& second,
                 const std::string& values) {
    return kind + "(MEMBER(\"" + first + "\" \"" + second + "\") " + values + ") ";
}

// The last character is the bracket that closes ASSEMBLY; the MATES tests rely on that when they
// insert an empty "MATES()" just before it.
std::string assemblyText(const std::string& settings, const std::string& members,
                         const std::string& mates) {
    return "ASSEMBLY(NAME(\"ASM\") MIDENT(\"KIVO-ASM\") CREAOPTS(CREAOPTSETS(" +
           build3dTest::setting("FileName", "asm.prt") +
           build3dTest::setting("REFSET9", "default:MODEL") + settings + ")) " + members +
           (mates.empty() ? std::string() : "MATES(" + mates + ")") + ")";
}

std::array<double, 3> translationOf(tag_t component) {
    // Zeroed first because the status of the call is dropped.
    double transform[4][4] = {};
    (void)UF_ASSEM_ask_transform_of_occ(component, transform);
    // Here the translation is the fourth column, while a MAT text carries it in the last row.
    return {transform[0][3], transform[1][3], transform[2][3]};
}

namespace {

mzComStringC text(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

// Sets the pool on each collected document, so that nested parts and sub-assemblies get the same
// PoolPath as the top assembly.
void setPool(m3dDocumentC& document, const std::string& pool) {
    const pageMemC<metaTreePtrT> documents = document.collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        metaObjectC each(documents.at(i), 0);
        mDocumentCreationOptionsC options(each.childByKey(mDocumentCreationOptionsC::keyword()), 0);
        mDocumentCreationOptionSettingsC settings = options.getSettings();
        settings.getSetting(mzComStringC("PoolPath"), 1).setValue(text(pool));
    }
}

} // namespace

// The order matters: prepare runs after the pool is set, so it can still override that setting,
// and before build3d, so the build sees its changes.
assemblyTestC::builtS assemblyTestC::build(const std::string& neutralText,
                                           const std::function<void(metaObjectC&)>& prepare) {
    builtS built;
    built.tree = build3dTest::parsedTree(neutralText);
    m3dDocumentC document(built.tree.getNodeHandle(), 0);
    setPool(document, pool());
    if (prepare) {
        prepare(built.tree);
    }
    nxCreation3dS state = nxCreation3dS::createForLocal();
    state.input.applicationName = mzComStringC("vormnx");
    localData3dC data(state);
    // An exception becomes the threw flag, with answer left at 0, so a test can still look at the
    // error text and the tree.
    try {
        built.answer = build3d(built.tree.getNodeHandle(), &data);
    } catch (...) {
        built.threw = true;
    }
    built.errorText = state.out.errorText.toUtf8();
    built.lastPartFileName = state.out.lastPartFileName.toUtf8();
    return built;
}

// remove_all deletes the folder itself along with the files in it.
void assemblyTestC::restart() {
    nxstandin::testctl::resetSession();
    fs::remove_all(pool());
}

tag_t assemblyTestC::partOf(const builtS& built) {
    return UF_PART_ask_part_tag(built.lastPartFileName.c_str());
}

// Gives an empty list both when the tag is not a part and when the part has no root component, so
// tests assert the size before indexing.
std::vector<NXOpen::Assemblies::Component*> assemblyTestC::components(tag_t part) {
    auto* base = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
    if (base == nullptr || base->ComponentAssembly()->RootComponent() == nullptr) {
        return {};
    }
    return base->ComponentAssembly()->RootComponent()->GetChildren();
}

std::vector<std::string> assemblyTestC::poolFiles() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(pool())) {
        if (entry.path().extension() == ".prt") {
            names.push_back(entry.path().filename().string());
        }
    }
    // Directory iteration has no defined order; sorting makes the list comparable with a literal
    // one.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> assemblyTestC::warnings() const {
    std::vector<std::string> found;
    for (const std::string& line : linesAt(5000)) {
        if (line.rfind("Creation Warning: ", 0) == 0) {
            // 18 is the length of the prefix "Creation Warning: ". The remainder can span lines,
            // as some warnings carry their place after a line break.
            found.push_back(line.substr(18));
        }
    }
    return found;
}

} // namespace assemblyTest

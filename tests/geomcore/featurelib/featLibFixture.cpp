// The feature library's test fixture (see featLibFixture.h).
#include "featLibFixture.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "udfDefinitionParts.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <filesystem>
#include <fstream>

namespace featLibTest {

// The base set-up runs first because makeBlock needs the part that workPart() answers. The tests
// count on these sizes: 100 x 50 x 20 gives the volume 100000 they subtract from, and puts the top
// face at height 20, where workTopFace looks for it.
void featLibTestC::SetUp() {
    vormlibTestC::SetUp();
    nxstandin::testctl::makeBlock(workPart(), 100, 50, 20);
}

// Only the folder of the path counts; the name x is dropped by parent_path.
std::string featLibTestC::pool() const {
    return std::filesystem::path(file("x")).parent_path().string();
}

// Names and values go into the text as they are, without escaping, so they must not contain a
// double quote.
std::string featLibTestC::writeCheckout(const std::string& cadIdent,
                                        const std::vector<variableS>& variables) {
    std::string text = "CHECKINOUT(DOCUMENT(CADIDENT(\"" + cadIdent +
                       "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") VAL(\"" + pool() +
                       "\")))) CURVARSET(";
    for (const variableS& variable : variables) {
        text += "VAR(VARNAME(\"" + variable.name + "\")";
        // An empty value is still written: {"LENGTH", ""} gives VAR(VARNAME("LENGTH")
        // VARVALUE("")), while nullopt gives VAR(VARNAME("LENGTH")).
        if (variable.value) {
            text += " VARVALUE(\"" + *variable.value + "\")";
        }
        text += ") ";
    }
    // Closes CURVARSET, DOCUMENT and CHECKINOUT; the CREAOPTS group was closed before CURVARSET
    // opened.
    text += ")))";
    const std::string path = file("checkout.kv3");
    // The stream is a temporary, so the file is flushed and closed before its path is handed out.
    // A second call in the same test overwrites the first document.
    std::ofstream(path) << text;
    return path;
}

int32_t featLibTestC::insert(const std::string& cadIdent, const std::vector<variableS>& variables) {
    featLib library(mzComPathC(vormlibTest::text(writeCheckout(cadIdent, variables))));
    return library.startFeatLib();
}

double featLibTestC::volume() const {
    std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(workPart());
    EXPECT_EQ(bodies.size(), 1u);
    // EXPECT_EQ does not end the function, so a part without a body must be caught here before
    // front() is read.
    return bodies.empty() ? 0.0 : bodies.front().volume;
}

tag_t featLibTestC::workTopFace() const {
    return udfParts::topFace(workPart(), 20);
}

int featLibTestC::countInWorkPart(int type) const {
    int count = 0;
    // NULL_TAG starts the cycle and also marks its end. An error code ends the loop too, leaving
    // the count reached so far.
    tag_t object = NULL_TAG;
    while (UF_OBJ_cycle_objs_in_part(workPart(), type, &object) == 0 && object != NULL_TAG) {
        ++count;
    }
    return count;
}

std::vector<std::string> featLibTestC::instanceExpressions() const {
    std::vector<std::string> all;
    for (const auto& instance : nxstandin::inspect::udfInstances(workPart())) {
        all.insert(all.end(), instance.expressions.begin(), instance.expressions.end());
    }
    return all;
}

bool featLibTestC::isLoaded(const std::string& file) {
    return UF_PART_is_loaded(file.c_str()) != 0;
}

bool featLibTestC::logged(const std::string& text) const {
    for (const vormlibTest::lineS& line : lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace featLibTest

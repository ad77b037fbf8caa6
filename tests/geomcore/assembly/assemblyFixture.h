// The fixture of the ASSEMBLY and MATES commands' tests: the PART command's fixture (a fresh
// session, hooks that answer 1, a pool folder), neutral texts of a 10 x 10 x 10 cube part "CUBE"
// with its connection point CP1 at the top centre (5, 5, 10), of members and assemblies, and a
// build that keeps the tree so that the identities written back can be read.
#pragma once

#include "model/meta/metaObjectC.h"

#include "NXOpen/Assemblies/Component.h"
#include "uf_defs.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "partCommandFixture.h"

namespace assemblyTest {

/// The identity placement as the 16 values of a MAT text.
inline const std::string kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
/// MAT text of a placement with the identity orientation at the origin (x, y, z).
std::string translation(double x, double y, double z);
/// The cube part: NAME name, FileName file, CP1 at the top centre, its solid in the reference
/// set "MODEL"; extra goes inside the PART node.
std::string cubePart(const std::string& name = "CUBE", const std::string& file = "cube.prt",
                     const std::string& extra = "");
/// MEMBER(NAME(name) MAT(mat) extra document).
std::string member(const std::string& name, const std::string& mat, const std::string& document,
                   const std::string& extra = "");
/// A mate of the kind from first@1-based member to second@member, with its value children.
std::string mate(const std::string& kind, const std::string& first, const std::string& second,
                 const std::string& values);
/// ASSEMBLY(NAME("ASM") MIDENT("KIVO-ASM") CREAOPTS(CREAOPTSETS(FileName asm.prt, default
/// reference set MODEL, settings)) members MATES(mates)); no MATES node when mates is empty.
std::string assemblyText(const std::string& settings, const std::string& members,
                         const std::string& mates = "");

/// The translation of a component's transform (column 4 of NX's occurrence transform).
std::array<double, 3> translationOf(tag_t component);

class assemblyTestC : public partCommandTest::partCommandTestC {
protected:
    struct builtS {
        int32_t answer = 0;
        bool threw = false;
        std::string errorText;
        std::string lastPartFileName;
        /// The built tree, with what the build wrote into it.
        metaObjectC tree;
    };

    /// Parses the text, points every document at the pool, lets prepare change the tree, and
    /// runs build3d as the conversion does; the tree is kept.
    builtS build(const std::string& text, const std::function<void(metaObjectC&)>& prepare = {});
    /// A fresh NX session and an empty pool, for the next build of a test.
    void restart();
    /// The assembly part of the last build (its lastPartFileName), NULL_TAG when not loaded.
    static tag_t partOf(const builtS& built);
    /// The components directly below the part's root, in the order they were added.
    static std::vector<NXOpen::Assemblies::Component*> components(tag_t part);
    /// The part files in the pool folder, by leaf name, sorted.
    std::vector<std::string> poolFiles() const;
    /// The creation-warning lines ("Creation Warning: ...") logged since the last mark.
    std::vector<std::string> warnings() const;
};

} // namespace assemblyTest

// The fixture of the PART command's tests: a fresh session with a seed part holding a
// 40 x 20 x 10 block (the template a part is made from), a pool folder, hook handlers that
// answer 1 and are recorded in their order, and the neutral text of a part.
#pragma once

#include "NXOpen/NXMathTypes.h"

#include <string>
#include <vector>

#include "build3dFixture.h"
#include "partBuildSupport.h"

namespace partCommandTest {

/// The hooks a build runs, each with the code of its own name.
inline const char* const kHookKeys[] = {"AppBeforeCreate", "AppAfterCreate", "DocBeforeCreate",
                                        "DocAfterCreate",  "DocBeforeSave",  "DocOnSave",
                                        "DocAfterSave"};

/// The model text with every hook of the fixture named in its creation settings.
std::string withEveryHook(std::string text);

/// Expects p at (x, y, z) within 1e-9, what naming the point in a failure.
void expectPoint(const NXOpen::Point3d& p, double x, double y, double z, const std::string& what);

class partCommandTestC : public build3dTest::build3dTestC {
protected:
    void SetUp() override;

    /// The settings of a part built from the seed into the pool as fileName, every hook set.
    std::string partSettings(const std::string& fileName) const;
    /// PART(NAME("block") MIDENT("KIVO-4711") CREAOPTS(CREAOPTSETS(settings) options) content).
    static std::string partText(const std::string& settings, const std::string& content = "",
                                const std::string& options = "");
    /// The codes of the hooks run so far, in order, from the first after the mark.
    static std::vector<std::string> hooksRun(size_t mark = 0);
    /// The number of hooks run so far (a mark for hooksRun).
    static size_t hookMark() { return hooksRun().size(); }

    std::string pool() const { return m_pool; }
    std::string seed() const { return m_seed; }

    std::string m_pool;
    std::string m_seed;
};

} // namespace partCommandTest
